// Lookup and decompression of the embedded page files, as the web view asks for them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "lib/assets/asset_resolver.h"

namespace {

using namespace quorvanta::assets;

// Largest by stored size, not by served size. The table must not be empty, since the result of
// max_element is dereferenced; callers check the count first.
const Entry& largest() {
  const Table& table = embedded();
  return *std::max_element(table.entries, table.entries + table.count,
                           [](const Entry& a, const Entry& b) { return a.size < b.size; });
}

void BM_LoadLargestFile(benchmark::State& state) {
  if (embedded().count == 0) return state.SkipWithError("the web build was not embedded");
  const Entry& entry = largest();
  std::size_t served = 0;
  for (auto _ : state) {
    auto bytes = load(embedded(), entry.key);
    served = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  // The label shows stored bytes, then served bytes, while the rate below counts served bytes.
  state.SetLabel(std::string(entry.key) + " " + std::to_string(entry.size) + " -> " + std::to_string(served) +
                 " bytes");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * served));
}
BENCHMARK(BM_LoadLargestFile)->Unit(benchmark::kMillisecond);

void BM_ServeLargestFile(benchmark::State& state) {
  if (embedded().count == 0) return state.SkipWithError("the web build was not embedded");
  // Keys start with a slash, so one can follow the origin directly.
  const std::string url = "quorvanta://quorvanta.localhost" + std::string(largest().key);
  for (auto _ : state) benchmark::DoNotOptimize(serve(embedded(), url));
}
BENCHMARK(BM_ServeLargestFile)->Unit(benchmark::kMillisecond);

void BM_ServeRouteFallback(benchmark::State& state) {
  // If no file matches the route, this costs three failed lookups before index.html is loaded and
  // decompressed.
  for (auto _ : state)
    benchmark::DoNotOptimize(serve(embedded(), "quorvanta://quorvanta.localhost/u/0/org/0/dashboard"));
}
BENCHMARK(BM_ServeRouteFallback)->Unit(benchmark::kMicrosecond);

void BM_ExactLookupMiss(benchmark::State& state) {
  // A miss ends after the binary search, so no decompression is timed.
  for (auto _ : state) benchmark::DoNotOptimize(load(embedded(), "/no-such-file.js"));
}
BENCHMARK(BM_ExactLookupMiss);

}  // namespace
