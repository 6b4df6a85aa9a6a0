// How the background work of a measured curve ends, a read's and a fit's
// alike: a value, a refusal (thrown or returned) shown in the warning box as the caller words it,
// or any other exception's message in the exception box.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fit/Expected.h"
#include "fit/FitError.h"
#include "tests/support/RowName.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/measured/MeasuredOutcome.h"

namespace {

using charttest::PrintTo;

// How a refusal is worded here: its kind and line, enough to tell that the
// refusal thrown is the one told.
QString Worded(const TFitRefusal& refusal)
{
    return QStringLiteral("refusal %1 at line %2").arg(static_cast<int>(refusal.kind)).arg(refusal.line);
}

TFitRefusal NotANumberAtLine7()
{
    TFitRefusal refusal{TFitRefusalKind::NotANumber};
    refusal.line = 7;
    refusal.text = "x";
    return refusal;
}

struct TOutcomeRow {
    const char* name;
    std::function<TMeasuredOutcome<std::vector<int>>()> outcome;
    std::optional<std::vector<int>> value; // what TakeOrTell returns
    std::vector<TBox> boxes;               // and the boxes it shows meanwhile
};

std::vector<TOutcomeRow> OutcomeRows()
{
    using TOutcome = TMeasuredOutcome<std::vector<int>>;
    const QString lumetta = QStringLiteral("Lumetta");
    return {
        {"Value", [] { return TOutcome::Of([] {
                           return std::vector<int>{3, 1, 4};
                       }); }, std::vector<int>{3, 1, 4}, {}},
        {"Refusal",
         [] { return TOutcome::Of([]() -> std::vector<int> { throw EFitError(NotANumberAtLine7()); }); },
         std::nullopt,
         {{false, lumetta, Worded(NotANumberAtLine7())}}},
        {"ExpectedValue",
         [] { return TOutcome::Of([] {
                  return TExpected<std::vector<int>, TFitRefusal>(std::vector<int>{2, 7});
              }); },
         std::vector<int>{2, 7},
         {}},
        {"ReturnedRefusal",
         [] {
             return TOutcome::Of(
                 [] { return TExpected<std::vector<int>, TFitRefusal>(TUnexpected{NotANumberAtLine7()}); });
         },
         std::nullopt,
         {{false, lumetta, Worded(NotANumberAtLine7())}}},
        {"OtherException",
         [] { return TOutcome::Of([]() -> std::vector<int> { throw std::runtime_error("disk on fire"); }); },
         std::nullopt,
         {{true, lumetta, appboxes::ExceptionText("disk on fire")}}},
        {"MemoryRanOut",
         [] { return TOutcome::Of([]() -> std::vector<int> { throw std::bad_alloc(); }); },
         std::nullopt,
         {{true, lumetta, appboxes::ExceptionText(std::bad_alloc().what())}}},
        {"NeverStarted",
         [] { return TOutcome::Failed("Resource temporarily unavailable"); },
         std::nullopt,
         {{true, lumetta, appboxes::ExceptionText("Resource temporarily unavailable")}}},
    };
}

class MeasuredOutcome : public testing::TestWithParam<TOutcomeRow> {};

TEST_P(MeasuredOutcome, EndsWithTheValueOrTheBoxThatSaysWhy)
{
    const TOutcomeRow& row = GetParam();
    TMeasuredOutcome<std::vector<int>> outcome = row.outcome();
    const TBoxReader reader;
    const std::optional<std::vector<int>> value = std::move(outcome).TakeOrTell(Worded);
    EXPECT_EQ(value, row.value);
    ASSERT_EQ(reader.Boxes().size(), row.boxes.size());
    for (std::size_t i = 0; i < row.boxes.size(); ++i) {
        EXPECT_EQ(reader.Boxes()[i].exceptionBox, row.boxes[i].exceptionBox);
        EXPECT_EQ(reader.Boxes()[i].title, row.boxes[i].title);
        EXPECT_EQ(reader.Boxes()[i].text, row.boxes[i].text);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, MeasuredOutcome, testing::ValuesIn(OutcomeRows()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
