#pragma once
// The defaults tool's window: the record's fields by the names the screens
// show, and the ten composition presets. Texts follow the language chosen in
// it; nothing reaches the file before Save.

#include <QDialog>
#include <QList>
#include <filesystem>
#include <map>
#include <string>

#include "app/DefaultsRecord.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace deprimo::defaults {

class DefaultsDialog : public QDialog {
 public:
  explicit DefaultsDialog(std::filesystem::path file, QWidget* parent = nullptr);

  // Reads the file; false (after saying so) when it cannot be read.
  bool load();
  // Writes what the window holds; false (after saying so) when it cannot.
  bool save();

  const DefaultsRecord& record() const { return record_; }

 private:
  void build();
  void retranslate();
  void fillChoices(const std::string& field);
  void showColumn(int column);
  void presetEdited(int row, const QString& text);
  void updateTotals();
  int language() const;

  std::filesystem::path file_;
  DefaultsRecord record_;
  std::map<std::string, QComboBox*> combos_;
  std::map<std::string, QLabel*> captions_;
  QList<QGroupBox*> groups_;
  QDoubleSpinBox* atmospheric_ = nullptr;
  bool atmosphericEdited_ = false;
  QComboBox* column_ = nullptr;
  QList<QLabel*> componentLabels_;
  QList<QLineEdit*> componentBoxes_;
  QLabel* totalCaption_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* rule_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace deprimo::defaults
