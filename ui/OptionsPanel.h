#pragma once
// The options panel Form5: a narrow tool window beside the data screens that
// lists the choices of the case, one per line. It never takes the focus.

#include <QString>
#include <QWidget>

namespace deprimo {

class MainFrame;

class OptionsPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kLayoutName = "Form5";
  explicit OptionsPanel(MainFrame& frame);

  // The line labels, top to bottom.
  static const QStringList& lineNames();
  void setLine(const QString& name, const QString& text);
  QString line(const QString& name) const;

 private:
  int px(double twips) const;
};

}  // namespace deprimo
