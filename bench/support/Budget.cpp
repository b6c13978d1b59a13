// The shared main of the benchmark programs and the reporter that holds results to their
// budgets. It wraps the console reporter, so the usual table and flags stay as they are.
#include "bench/support/Budget.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

namespace bench {
namespace {

struct Budget {
  double Micros = 0.0;
  std::string Baseline;
};

std::map<std::string, Budget>& Budgets() {
  static std::map<std::string, Budget> budgets;
  return budgets;
}

std::string Key(const benchmark::BenchmarkReporter::Run& run) {
  const benchmark::BenchmarkName& n = run.run_name;
  return n.args.empty() ? n.function_name : n.function_name + "/" + n.args;
}

const Budget* Find(const benchmark::BenchmarkReporter::Run& run) {
  const auto& budgets = Budgets();
  auto it = budgets.find(Key(run));
  if (it == budgets.end()) it = budgets.find(run.run_name.function_name);
  return it == budgets.end() ? nullptr : &it->second;
}

// A benchmark that times itself (manual time: work in a child process, say) is judged by
// the time it gives; the others by their CPU time.
double CpuMicros(const benchmark::BenchmarkReporter::Run& run) {
  const double t = run.run_name.time_type == "manual_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
  return t / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
}

// The figure a benchmark is judged by: the median of repetitions, or the one run.
bool IsJudged(const benchmark::BenchmarkReporter::Run& run) {
  if (run.error_occurred) return false;
  if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) return run.aggregate_name == "median";
  return run.repetitions <= 1;
}

std::string Format(double micros) {
  char text[32];
  if (micros >= 1000.0) std::snprintf(text, sizeof text, "%.3g ms", micros / 1000.0);
  else std::snprintf(text, sizeof text, "%.3g us", micros);
  return text;
}

class BudgetReporter final : public benchmark::BenchmarkReporter {
 public:
  // inner is the library's display reporter, which the library keeps.
  explicit BudgetReporter(benchmark::BenchmarkReporter* inner) : _inner(inner) {}

  bool ReportContext(const Context& context) override {
    _inner->SetOutputStream(&GetOutputStream());
    _inner->SetErrorStream(&GetErrorStream());
    return _inner->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& reports) override {
    _inner->ReportRuns(reports);
    for (const Run& run : reports) {
      if (!IsJudged(run)) continue;
      const double micros = CpuMicros(run);
      _judged[Key(run)] = micros;
      const Budget* budget = Find(run);
      if (!budget) continue;
      const double ratio = micros / budget->Micros;
      char line[256];
      std::snprintf(line, sizeof line, "  %s: %s of a %s budget = %.2fx%s\n", Key(run).c_str(), Format(micros).c_str(),
                    Format(budget->Micros).c_str(), ratio, ratio > kOverBudgetMargin ? "  OVER BUDGET" : "");
      Out() << line;
      _results.push_back({Key(run), micros, *budget});
    }
  }

  void Finalize() override {
    _inner->Finalize();
    if (_results.empty()) return;
    std::ostream& out = Out();
    out << "Budgets (CPU time per iteration, or the time a benchmark gives itself; fails above " << kOverBudgetMargin << "x):\n";
    for (const Result& r : _results) {
      char line[320];
      const double ratio = r.Micros / r.Allowed.Micros;
      int n = std::snprintf(line, sizeof line, "  %-40s %10s  budget %10s  %5.2fx", r.Name.c_str(), Format(r.Micros).c_str(),
                            Format(r.Allowed.Micros).c_str(), ratio);
      if (!r.Allowed.Baseline.empty()) {
        const auto base = _judged.find(r.Allowed.Baseline);
        if (base != _judged.end() && base->second > 0.0)
          n += std::snprintf(line + n, sizeof line - n, "  %5.2fx %s", r.Micros / base->second, r.Allowed.Baseline.c_str());
      }
      out << line << (ratio > kOverBudgetMargin ? "  OVER BUDGET\n" : "\n");
      if (ratio > kOverBudgetMargin) _failed = true;
    }
  }

  bool Failed() const { return _failed; }

 private:
  struct Result {
    std::string Name;
    double Micros;
    Budget Allowed;
  };
  // Our lines go with the table, or beside a machine-readable format on the error stream.
  std::ostream& Out() { return dynamic_cast<benchmark::ConsoleReporter*>(_inner) ? GetOutputStream() : GetErrorStream(); }

  benchmark::BenchmarkReporter* _inner;
  std::map<std::string, double> _judged;  // every judged figure, for the baselines
  std::vector<Result> _results;
  bool _failed = false;
};

}  // namespace

bool SetBudget(const std::string& name, double micros, const std::string& baseline) {
  Budgets()[name] = Budget{micros, baseline};
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::BudgetReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Failed() ? 2 : 0;
}
