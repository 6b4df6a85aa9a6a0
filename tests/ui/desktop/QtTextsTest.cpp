/*
 * Checks that Qt's own texts, the edit field's context menu and the standard buttons, follow the
 * locale given to TQtTranslations. The translations apply while that object lives, so its scope
 * decides which language a check sees.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "tests/ui/WindowTestSupport.h"
#include "ui/desktop/QtTranslations.h"

namespace {

TEST(QtTexts, EditFieldMenuAndStandardButtonsAreJapaneseUnderAJapaneseLocale)
{
    QLineEdit edit(QStringLiteral("0.5"));
    // The English baseline comes first: without it, the later absence of "Undo" would prove
    // nothing.
    ASSERT_TRUE(EditMenuTexts(edit).join(u' ').contains(QStringLiteral("Undo"))) << "English without translations";
    {
        const TQtTranslations translations(QLocale(QLocale::Japanese, QLocale::Japan));
        ASSERT_TRUE(translations.Loaded()) << "qtbase_ja.qm from qt6-translations-l10n";
        const QString texts = EditMenuTexts(edit).join(u' ');
        EXPECT_TRUE(texts.contains(QStringLiteral("元に戻す"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("貼り付け"))) << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Undo")));

        // Built while the translations are in place, so the button takes its text from them.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "キャンセル");
    }
    // Removed with the object.
    EXPECT_TRUE(EditMenuTexts(edit).join(u' ').contains(QStringLiteral("Undo")));
}

TEST(QtTexts, GermanLocaleGetsGermanTexts)
{
    const TQtTranslations translations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(translations.Loaded());
    QLineEdit edit;
    EXPECT_TRUE(EditMenuTexts(edit).join(u' ').contains(QStringLiteral("Rückgängig")));
}

} // namespace
