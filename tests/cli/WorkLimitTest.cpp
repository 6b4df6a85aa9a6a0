#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "numbertext/ParameterText.h"
#include "tests/cli/CliRun.h"
#include "tests/support/CellTable.h"

namespace {

// A sweep that reaches the work limit prints its message alone, nothing of
// the points it solved before, and exits with the limit's own status.
TEST(WorkLimitRun, PrintsTheLimitsMessageAndExitsWithFour)
{
    std::vector<std::string> options;
    for (std::size_t i = 0; i < kParameterNames.size(); ++i) {
        options.push_back("--" + std::string(kParameterNames[i]) + "=" + kWorkLimitCell.inputs[i]);
    }
    options.push_back("--points");
    const clitest::TRun run = clitest::Invoke(std::vector<std::string_view>(options.begin(), options.end()));
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.err, "計算量が上限を超えたため中止しました\n");
    EXPECT_EQ(run.out, "");
}

} // namespace
