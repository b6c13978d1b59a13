// Budgets of the benchmarks: each program names the allowance of the benchmarks it holds,
// and the shared main prints every result beside its budget and the ratio to it, then a
// summary with the ratio to the named baseline measured in the same run. The program exits
// non-zero when a median (or a lone run) takes more than kOverBudgetMargin times its budget:
// the margin keeps a busy machine's noise from failing `make bench`.
#pragma once

#include <string>

namespace bench {

inline constexpr double kOverBudgetMargin = 1.5;

// name: a benchmark's function name ("BM_RagdollStep", every argument set) or its name
// with arguments ("BM_EngineRaycast/15/0", which wins over the function name).
// micros: CPU time per iteration allowed, in microseconds (for a benchmark on manual time,
// the time it gives itself). baseline: the name (same form)
// of the benchmark of this program it is compared to, or empty. Returns true, so that a
// file can register at namespace scope: `const bool kBudgets = bench::SetBudget(...);`
bool SetBudget(const std::string& name, double micros, const std::string& baseline = {});

}  // namespace bench
