#include "defaults/DefaultsDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <vector>

#include "defaults/DefaultsFields.h"
#include "defaults/DefaultsTexts.h"
#include "properties/IndustrialGas.h"
#include "properties/NaturalGas.h"

namespace deprimo::defaults {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString say(const Texts& t, int language) { return qs(t.pick(language).value_or(t.en)); }

// The groups of the left side: a title and its fields in record order.
struct Group {
  const Texts* title;
  std::vector<std::pair<std::string, const Texts*>> fields;
};
const std::vector<Group>& groups() {
  static const std::vector<Group> list{
      {&texts::unitsGroup,
       {{"language", &texts::language},
        {"unitSystem", &texts::unitSystem},
        {"volFlowUnitIndex", &texts::volumeFlow},
        {"massFlowUnitIndex", &texts::massFlow},
        {"dpUnitIndex", &texts::differentialPressure},
        {"pressureUnitIndex", &texts::pressure}}},
      {&texts::modesGroup,
       {{"pressureBasisIndex", &texts::pressureBasis},
        {"liquidDensityModeIndex", &texts::liquidDensity},
        {"gasDensityModeIndex", &texts::gasDensity},
        {"steamDensityModeIndex", &texts::steamDensity}}},
      {&texts::conditionsGroup,
       {{std::string(kAtmosphericPressureField), &texts::atmosphericPressure},
        {"refTemperatureIndex", &texts::referenceTemperature},
        {"usRefPressureIndex", &texts::referencePressureUS}}},
      {&texts::activePresetsGroup,
       {{"naturalGasPreset", &texts::naturalGas}, {"industrialGasPreset", &texts::industrialGas}}},
  };
  return list;
}

std::int16_t DefaultsRecord::*memberOf(const std::string& field) {
  for (const CodeField& f : codeFields())
    if (f.name == field) return f.member;
  return nullptr;
}

// A stored single as its box shows it: the shortest text that reads back the same.
QString boxText(float v) {
  if (v == 0) return {};
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return QString::fromLatin1(buffer, end - buffer);
}

constexpr int kMaxComponents = kIndustrialComponentCount;
constexpr int kRowsPerColumn = (kMaxComponents + 1) / 2;

}  // namespace

DefaultsDialog::DefaultsDialog(std::filesystem::path file, QWidget* parent)
    : QDialog(parent), file_(std::move(file)) {
  setObjectName("DefaultsDialog");
}

bool DefaultsDialog::load() {
  const DefaultsReadResult read = readDefaultsWithoutCreating(file_);
  record_ = read.record;
  if (read.state == DefaultsFileState::Unreadable) {
    QMessageBox::critical(nullptr, say(texts::title, record_.language),
                          say(texts::notUsable, record_.language) + "\n" + qs(file_.string()));
    return false;
  }
  build();
  return true;
}

int DefaultsDialog::language() const {
  // Texts in the language chosen here; English for a code the record holds
  // but no one speaks.
  const int l = record_.language;
  return isKnownLanguage(l) ? l : 2;
}

void DefaultsDialog::build() {
  auto* left = new QVBoxLayout;
  for (const Group& g : groups()) {
    auto* box = new QGroupBox(this);
    groups_.append(box);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [field, caption] : g.fields) {
      auto* label = new QLabel(box);
      captions_[field] = label;
      if (field == kAtmosphericPressureField) {
        atmospheric_ = new QDoubleSpinBox(box);
        atmospheric_->setObjectName(qs(field));
        atmospheric_->setRange(kAtmosphericPressureMin, kAtmosphericPressureMax);
        atmospheric_->setDecimals(1);
        // 0 stands for 760; a value the screen would refuse shows clamped but
        // stays in the file unless edited.
        const float v = record_.defaultAtmosphericPressure;
        atmospheric_->setValue(v == 0 ? 760.0 : static_cast<double>(v));
        connect(atmospheric_, &QDoubleSpinBox::valueChanged, this, [this] { atmosphericEdited_ = true; });
        form->addRow(label, atmospheric_);
        continue;
      }
      auto* combo = new QComboBox(box);
      combo->setObjectName(qs(field));
      combos_[field] = combo;
      form->addRow(label, combo);
      connect(combo, &QComboBox::activated, this, [this, field, combo] {
        record_.*memberOf(field) = static_cast<std::int16_t>(combo->currentData().toInt());
        if (field == "language") retranslate();
      });
    }
    left->addWidget(box);
  }
  left->addStretch(1);

  // The preset editor.
  auto* presets = new QGroupBox(this);
  groups_.append(presets);
  auto* presetsLayout = new QVBoxLayout(presets);
  column_ = new QComboBox(presets);
  column_->setObjectName("presetColumn");
  presetsLayout->addWidget(column_);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kMaxComponents; ++i) {
    auto* label = new QLabel(presets);
    auto* box = new QLineEdit(presets);
    box->setObjectName(QString("txtPerc(%1)").arg(i));
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(10);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("100.00000") + 12);
    auto* validator = new QDoubleValidator(0, 100, 6, box);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    box->setValidator(validator);
    label->setBuddy(box);
    const int row = i % kRowsPerColumn, col = (i / kRowsPerColumn) * 2;
    grid->addWidget(label, row, col);
    grid->addWidget(box, row, col + 1);
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) { presetEdited(i, t); });
    componentLabels_.append(label);
    componentBoxes_.append(box);
  }
  grid->setColumnMinimumWidth(2, 16);
  presetsLayout->addLayout(grid);
  presetsLayout->addStretch(1);
  auto* totalRow = new QHBoxLayout;
  totalCaption_ = new QLabel(presets);
  total_ = new QLabel(presets);
  total_->setObjectName("lblCTotal");
  total_->setFrameShape(QFrame::Panel);
  total_->setFrameShadow(QFrame::Sunken);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setMinimumWidth(componentBoxes_.front()->width());
  clear_ = new QPushButton(presets);
  clear_->setObjectName("cmdClear");
  totalRow->addWidget(totalCaption_);
  totalRow->addWidget(total_);
  totalRow->addWidget(new QLabel("%", presets));
  totalRow->addStretch(1);
  totalRow->addWidget(clear_);
  presetsLayout->addLayout(totalRow);
  connect(column_, &QComboBox::currentIndexChanged, this, [this](int c) { showColumn(c); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    const int c = column_->currentIndex();
    for (int row = 0; row < presetRows(c); ++row) record_.compositionPresets.at(row, c) = 0;
    showColumn(c);
  });

  auto* sides = new QHBoxLayout;
  sides->addLayout(left);
  sides->addWidget(presets, 1);

  rule_ = new QLabel(this);
  rule_->setObjectName("lblRule");
  rule_->setWordWrap(true);
  save_ = new QPushButton(this);
  save_->setObjectName("cmdSave");
  save_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("cmdCancel");
  connect(save_, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(rule_, 1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides);
  layout->addLayout(buttons);
  retranslate();
}

void DefaultsDialog::fillChoices(const std::string& field) {
  QComboBox* combo = combos_.at(field);
  const QSignalBlocker block(combo);
  combo->clear();
  const std::int16_t current = record_.*memberOf(field);
  int selected = -1;
  for (const Choice& c : choices(field, language())) {
    if (c.value == current) selected = combo->count();
    combo->addItem(qs(c.name), c.value);
  }
  if (selected < 0) {
    // A code outside the list stays what it is until the user picks another.
    selected = combo->count();
    combo->addItem(QString("(%1)").arg(current), current);
  }
  combo->setCurrentIndex(selected);
}

void DefaultsDialog::retranslate() {
  const int lang = language();
  setWindowTitle(say(texts::title, lang));
  for (std::size_t g = 0; g < groups().size(); ++g) {
    groups_[static_cast<qsizetype>(g)]->setTitle(say(*groups()[g].title, lang));
    for (const auto& [field, caption] : groups()[g].fields) {
      captions_.at(field)->setText(say(*caption, lang));
      if (combos_.count(field)) fillChoices(field);
    }
  }
  groups_.back()->setTitle(say(texts::presetsGroup, lang));
  // One caption width for every group, so the choosers line up.
  int width = 0;
  for (const auto& [field, label] : captions_) width = std::max(width, label->sizeHint().width());
  for (const auto& [field, label] : captions_) label->setMinimumWidth(width);

  const int shown = std::max(column_->currentIndex(), 0);
  {
    const QSignalBlocker block(column_);
    column_->clear();
    for (int c = 0; c < CompositionPresets::kColumns; ++c) {
      const bool natural = c < kPresetOptions;
      column_->addItem(say(natural ? texts::naturalGas : texts::industrialGas, lang) + " - " +
                       say(texts::option, lang) + QString(" %1").arg(natural ? c + 1 : c - kPresetOptions + 1));
    }
    column_->setCurrentIndex(shown);
  }
  totalCaption_->setText(say(texts::total, lang));
  clear_->setText(say(texts::clear, lang));
  save_->setText(say(texts::save, lang));
  cancel_->setText(say(texts::cancel, lang));
  rule_->setText(say(texts::totalRule, lang));
  showColumn(shown);
}

void DefaultsDialog::showColumn(int column) {
  if (column < 0) return;
  const int lang = language();
  const bool natural = column < kPresetOptions;
  const int rows = presetRows(column);
  for (int i = 0; i < kMaxComponents; ++i) {
    const bool used = i < rows;
    componentLabels_[i]->setVisible(used);
    componentBoxes_[i]->setVisible(used);
    if (!used) continue;
    std::string label = natural ? naturalGasComponentLabel(i, lang) : std::string(industrialComponentLabel(i, lang));
    if (label.empty()) label = natural ? naturalGasComponentLabel(i, 1) : std::string(industrialComponentLabel(i, 1));
    componentLabels_[i]->setText(qs(label));
    componentBoxes_[i]->setText(boxText(record_.compositionPresets.at(i, column)));
  }
  updateTotals();
}

void DefaultsDialog::presetEdited(int row, const QString& text) {
  QString t = text;
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  record_.compositionPresets.at(row, column_->currentIndex()) = ok ? static_cast<float>(v) : 0.0f;
  updateTotals();
}

void DefaultsDialog::updateTotals() {
  // Save waits until every preset adds up to 100 % or is empty.
  bool allValid = true;
  double shownTotal = 0;
  bool shownValid = true;
  for (int c = 0; c < CompositionPresets::kColumns; ++c) {
    std::vector<float> values;
    bool empty = true;
    for (int row = 0; row < presetRows(c); ++row) {
      values.push_back(record_.compositionPresets.at(row, c));
      empty = empty && values.back() == 0;
    }
    const GasFamily family = c < kPresetOptions ? GasFamily::Natural : GasFamily::Industrial;
    const double total = presetTotal(family, values);
    const bool valid = empty || total == 100;
    allValid = allValid && valid;
    if (c == column_->currentIndex()) {
      shownTotal = total;
      shownValid = valid;
    }
  }
  total_->setText(QString::number(shownTotal, 'g', 6));
  total_->setStyleSheet(shownValid ? QString() : QString("color: #ff0000"));
  rule_->setStyleSheet(allValid ? QString() : QString("color: #ff0000"));
  save_->setEnabled(allValid);
}

bool DefaultsDialog::save() {
  if (atmospheric_ && atmosphericEdited_) record_.defaultAtmosphericPressure = static_cast<float>(atmospheric_->value());
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const DefaultsWriteResult written = writeDefaultsRecord(file_, record_);
  if (!written.written) {
    QMessageBox::warning(this, say(texts::title, language()),
                         say(texts::cannotSave, language()) + "\n" + qs(written.error));
    return false;
  }
  return true;
}

}  // namespace deprimo::defaults
