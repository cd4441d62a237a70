/*
 * Drives the defaults dialog in a temporary directory. It opens the dialog on the defaults file
 * there, finds child widgets by object name, chooses combo items by their shown text and types
 * into line edits as a user would. It then reads the saved file back and checks the codes stored.
 * open() must come before any find, pick or type, since they all work through `dialog`.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "app/DefaultsRecord.h"
#include "defaults/DefaultsDialog.h"
#include "tests/app/TempDir.h"

namespace deprimo::testing {
namespace {

namespace fs = std::filesystem;

class DefaultsWindow : public ::testing::Test {
 protected:
  // The defaults file sits in the data folder under the temporary directory; the first test opens
  // the dialog before anything is written there.
  fs::path file() const { return dir.path() / kDataFolderName / kDefaultsFileName; }
  template <class T>
  T* find(const char* name) const {
    // A missing widget is reported by name as a non-fatal failure.
    T* w = dialog->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void open() {
    dialog = std::make_unique<defaults::DefaultsDialog>(file());
    // The first test opens the dialog before any file exists, so load() has to succeed on an
    // absent file too.
    ASSERT_TRUE(dialog->load());
    dialog->show();
  }
  void pick(const char* combo, const QString& text) {
    auto* c = find<QComboBox>(combo);
    // findText matches the whole shown text; -1 means the item is not offered in the current
    // language.
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted here so that the dialog's handling of a pick runs.
    emit c->activated(i);
  }
  void type(const QString& box, const QString& text) {
    auto* e = dialog->findChild<QLineEdit*>(box);
    ASSERT_NE(e, nullptr);
    e->clear();
    // keyClicks sends one key event per character, so the edit's change handling runs as it does
    // for real typing; clear() first drops the previous text.
    QTest::keyClicks(e, text);
  }

  TempDir dir;
  std::unique_ptr<defaults::DefaultsDialog> dialog;
};

// Choices by the names the screens show, texts that follow the language
// chosen, and Save held back until the edited preset adds up to 100 %.
TEST_F(DefaultsWindow, ChoicesByNameAndPresetsThatAddUpTo100) {
  open();
  EXPECT_EQ(find<QLabel>("lblRule")->text(), "Cada composição soma 100 % ou fica vazia.");
  pick("language", "Español");
  EXPECT_EQ(dialog->windowTitle(), "DEPRIMO - valores predeterminados");
  EXPECT_EQ(find<QComboBox>("gasDensityModeIndex")->currentText(), "Densidad relativa(Aire=1)");
  pick("unitSystem", "Sistema U.S.");
  pick("dpUnitIndex", "mbar");
  pick("gasDensityModeIndex", "Gas natural");
  pick("naturalGasPreset", "opción 2");
  find<QDoubleSpinBox>("defaultAtmosphericPressure")->setValue(700);

  auto* column = find<QComboBox>("presetColumn");
  column->setCurrentIndex(1);  // natural gas, option 2
  type("txtPerc(5)", "90");    // methane
  // With only 90 in row 5 of column 1, the total label shows 90 and Save stays disabled until the
  // column reaches 100.
  EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());
  EXPECT_EQ(find<QLabel>("lblCTotal")->text(), "90");
  type("txtPerc(6)", "10");    // ethane
  EXPECT_TRUE(find<QPushButton>("cmdSave")->isEnabled());
  // The industrial columns show their 25 components.
  column->setCurrentIndex(9);
  EXPECT_TRUE(dialog->findChild<QLineEdit*>("txtPerc(24)")->isVisible());
  column->setCurrentIndex(0);
  EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtPerc(24)")->isVisible());

  QTest::mouseClick(find<QPushButton>("cmdSave"), Qt::LeftButton);
  // After the click the file is read back. The chosen texts are stored as codes, for example
  // Español as 4 and mbar as 2, and the typed values as cells addressed by row and column.
  const DefaultsReadResult read = readDefaults(file());
  ASSERT_EQ(read.state, DefaultsFileState::Complete);
  const DefaultsRecord& r = read.record;
  EXPECT_EQ(r.language, 4);
  EXPECT_EQ(r.unitSystem, 2);
  EXPECT_EQ(r.dpUnitIndex, 2);
  EXPECT_EQ(r.gasDensityModeIndex, 2);
  EXPECT_EQ(r.naturalGasPreset, 2);
  EXPECT_EQ(r.defaultAtmosphericPressure, 700.0f);
  EXPECT_EQ(r.compositionPresets.at(5, 1), 90.0f);
  EXPECT_EQ(r.compositionPresets.at(6, 1), 10.0f);
  // reserved5 is written as 18 blanks even though nothing set it.
  EXPECT_EQ(r.reserved5, std::string(18, ' '));
}

// Codes outside the lists and the reserved fields leave the window as they came.
TEST_F(DefaultsWindow, WhatTheWindowDoesNotTouchStaysAsItWas) {
  // A record with codes outside their lists, changed reserved fields and a value in row 30 is
  // written through the record writer before the window opens.
  DefaultsRecord odd;
  odd.language = 9;
  odd.dpUnitIndex = 12;
  odd.reserved2 = -5;
  odd.reserved4 = "abc";
  odd.defaultAtmosphericPressure = 300;
  odd.compositionPresets.at(30, 0) = 7;  // a row no screen shows
  fs::create_directories(file().parent_path());
  ASSERT_TRUE(writeDefaultsRecord(file(), odd).written);
  // `before` is the record as readDefaults returns it, with the outside codes already replaced,
  // encoded back to bytes.
  const auto before = encodeDefaultsRecord(readDefaults(file()).record);

  open();
  // Language 9, Δp unit 12 and 300 mmHg are outside their lists: the record
  // is read with their built-in values, and so it is saved.
  EXPECT_EQ(dialog->windowTitle(), "DEPRIMO - valores padrão");
  EXPECT_EQ(find<QComboBox>("dpUnitIndex")->currentIndex(), DefaultsRecord{}.dpUnitIndex);
  ASSERT_TRUE(dialog->save());
  // Saving with no edits writes exactly the bytes that readDefaults' version of the record encodes
  // to.
  EXPECT_EQ(encodeDefaultsRecord(readDefaults(file()).record), before);
  std::ifstream in(file(), std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // Decoding the raw file shows the replaced language stored as 1, while reserved2 and row 30 keep
  // what was written.
  const DefaultsRecord saved = decodeDefaultsRecord(bytes);
  EXPECT_EQ(saved.language, 1);
  EXPECT_EQ(saved.reserved2, -5);
  EXPECT_EQ(saved.compositionPresets.at(30, 0), 7);
}

}  // namespace
}  // namespace deprimo::testing
