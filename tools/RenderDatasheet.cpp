// Saves one picture, drawn offscreen:
//   lumetta_render_datasheet OUT.png
// The main window after データシートから求める... with a real 60-cell module's
// datasheet (Isc 8.81 A, Voc 38.3 V, Imp 8.06 A, Vmp 30.2 V, βVoc
// −0.13635 V/K, αIsc 0.006167 A/K, from the CEC module library) at 298.15 K:
// the module's curve with its three points in the legend, and beside it the
// dialog with the cell it found.
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <cstdio>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
#include "ui/datasheet/DatasheetCell.h"
#include "ui/datasheet/DatasheetDialog.h"

namespace {

// Space between and around the two windows [px].
constexpr int kGap = 16;

} // namespace

int main(int argc, char* argv[])
{
    const TPictureProgram program(argc, argv);
    if (argc != 2) return program.Usage("OUT.png");

    TForm1 form;
    form.show();
    form.Edit7->setText(QStringLiteral("298.15"));
    form.Datasheet1->trigger();
    TDatasheetDialog* dialog = form.DatasheetCell().Dialog();
    dialog->IscEdit->setText(QStringLiteral("8.81"));
    dialog->VocEdit->setText(QStringLiteral("38.3"));
    dialog->ImpEdit->setText(QStringLiteral("8.06"));
    dialog->VmpEdit->setText(QStringLiteral("30.2"));
    dialog->CellsEdit->setValue(60);
    dialog->BetaEdit->setText(QStringLiteral("-0.13635"));
    dialog->BetaUnit->setCurrentIndex(0);
    dialog->AlphaEdit->setText(QStringLiteral("0.006167"));
    dialog->AlphaUnit->setCurrentIndex(0);
    dialog->SolveButton->click();
    if (!form.DatasheetCell().Shown()) {
        std::fprintf(stderr, "the datasheet gave no cell\n");
        return 1;
    }
    QApplication::processEvents();
    const QPixmap result = WithCaption(*dialog);
    const QPixmap window = WithCaption(form);

    return TPictureProgram::Save(SideBySide(window, result, kGap), argv[1]) ? 0 : 1;
}
