// The About box's extra line names the build the user runs; the legacy
// labels above it are covered in test_about_help.cpp.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "deprimo/Version.h"
#include "ui/AboutBox.h"

namespace deprimo {
namespace {

TEST(AboutBuild, EveryLanguageShowsTheBuildBelowTheVersionAndAClickOnItCloses) {
  const QString version = QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()));
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
  for (int language : {1, 2, 3, 4}) {
    SCOPED_TRACE(language);
    AboutBox box(language);
    box.show();
    auto* build = box.findChild<QLabel*>("lblBuild");
    auto* legacy = box.findChild<QLabel*>("Label2");
    ASSERT_NE(build, nullptr);
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(build->text(), "DEPRIMO " + version);
    EXPECT_TRUE(build->isVisible());
    EXPECT_GT(build->geometry().top(), legacy->geometry().bottom());
    QTest::mouseClick(build, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
  }
}

}  // namespace
}  // namespace deprimo
