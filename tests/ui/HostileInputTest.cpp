#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "ui/chart/Chart.h"

namespace {

// Texts a user can type or paste into an input field that no number
// conversion should survive by accident.
struct THostileCase {
    const char* name;
    QString text;
    bool throughClipboard;
    const char* expected; // the exception box's text; %1 is the text as converted to UTF-8 and back
};

const QString kOverflow = QStringLiteral("浮動小数点数のオーバーフロー.");
const QString kNotANumber = QStringLiteral("'%1' は浮動小数点数ではありません.");

std::vector<THostileCase> Cases()
{
    return {
        {"MegabyteOfDigits", QString(1 << 20, u'9'), false, "overflow"},
        {"FullWidthHalf", QStringLiteral("０.５"), false, "text"},
        {"Tab", QStringLiteral("\t"), false, "text"},
        {"HugeExponent", QStringLiteral("1e999999999"), false, "overflow"},
        {"EmbeddedNul", QString::fromUtf16(u"1\u00002", 3), true, "text"},
        {"NaN", QStringLiteral("NaN"), false, "text"},
        {"LoneSurrogate", QString(QChar(0xD800)), true, "text"},
    };
}

class HostileInput : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileInput, GivesItsConversionOrOverflowErrorAndNothingElse)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
    const THostileCase& c = GetParam();
    TForm1 form;
    form.show();
    form.Edit1->setMaxLength(1 << 21);
    if (c.throughClipboard) {
        QGuiApplication::clipboard()->setText(c.text);
        form.Edit1->clear();
        form.Edit1->paste();
    } else {
        form.Edit1->setText(c.text);
    }
    const QString typed = form.Edit1->text();

    std::vector<QString> shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            shown.push_back(box->text());
            box->done(0);
        } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown.push_back(QStringLiteral("unexpected plain box"));
            dialog->done(0);
        }
    });
    closer.start(0);
    form.Button1->click();
    closer.stop();

    ASSERT_EQ(shown.size(), 1u);
    if (std::string(c.expected) == "overflow") {
        EXPECT_EQ(shown[0], kOverflow);
    } else {
        // The text comes back as typed, as far as UTF-8 can carry it: a lone
        // surrogate becomes U+FFFD, and a NUL is shown as U+FFFD too.
        QString carried = QString::fromUtf8(typed.toUtf8());
        carried.replace(QChar(u'\0'), QChar(0xFFFD));
        EXPECT_EQ(shown[0], kNotANumber.arg(carried));
    }
    EXPECT_EQ(form.Series1->Count(), 0);
    EXPECT_EQ(form.Edit8->text(), QStringLiteral(" "));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
