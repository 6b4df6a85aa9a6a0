/*
 * Checks that a TQtTranslations object gives Qt's own widget texts the language of the locale
 * passed to it, and that they go back to English when it is destroyed. The menus and the button
 * box are built while the object is alive, because they take their texts from the translators
 * installed at that moment.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "ui/QtTranslations.h"

namespace {

QStringList MenuTexts(QLineEdit& edit)
{
    // The caller owns the menu this returns, hence the unique_ptr. Building a new one on each call
    // lets the same edit field give English, then Japanese, then English texts.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

TEST(QtTexts, EditFieldMenuAndStandardButtonsAreJapaneseUnderAJapaneseLocale)
{
    QLineEdit edit(QStringLiteral("0.5"));
    ASSERT_TRUE(MenuTexts(edit).join(u' ').contains(QStringLiteral("Undo"))) << "English without translations";
    {
        const TQtTranslations translations(QLocale(QLocale::Japanese, QLocale::Japan));
        ASSERT_TRUE(translations.Loaded()) << "qtbase_ja.qm from qt6-translations-l10n";
        const QString texts = MenuTexts(edit).join(u' ');
        EXPECT_TRUE(texts.contains(QStringLiteral("元に戻す"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("貼り付け"))) << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Undo")));

        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "キャンセル");
    }
    // Removed with the object.
    EXPECT_TRUE(MenuTexts(edit).join(u' ').contains(QStringLiteral("Undo")));
}

TEST(QtTexts, GermanLocaleGetsGermanTexts)
{
    const TQtTranslations translations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(translations.Loaded());
    QLineEdit edit;
    EXPECT_TRUE(MenuTexts(edit).join(u' ').contains(QStringLiteral("Rückgängig")));
}

} // namespace
