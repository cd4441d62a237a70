#pragma once
// The pictures of the start and main screens and the program icon, drawn
// rather than shipped as bitmaps so they scale with the screen.

#include <QIcon>
#include <QWidget>

namespace deprimo {

enum class PictureKind {
  Start,  // the program name over an orifice plate with its taps and transmitter
  Main,   // the three element families: orifice plate, nozzle, Venturi tube
};

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(PictureKind kind, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureKind kind_;
};

QIcon programIcon();
QPixmap programPixmap(int size);

}  // namespace deprimo
