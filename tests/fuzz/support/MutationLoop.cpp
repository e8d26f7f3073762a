// A small random-mutation driver for the fuzz targets where libFuzzer is not available: it
// mutates the target's seeds (and inputs it made before) for a bounded time, seeded so a run can
// be repeated. Files given on the command line are run once each instead (to replay a crash).
//   FUZZ_SECONDS (default 4), FUZZ_ITERATIONS (default 200000), FUZZ_SEED (default 1)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::string> FuzzSeeds();

namespace {

long EnvLong(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string Mutate(std::string s, const std::vector<std::string>& pool, std::mt19937_64& rng) {
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  int steps = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < steps; ++i) {
    switch (rng() % 8) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1: {  // a byte that often matters to a reader
        static const char kBytes[] = {0,   1,   '\x7f', '\x80', '\xff', ',',  ';',
                                      '=', '[', ']',    '"',    '\n',   '\\', '-'};
        if (!s.empty()) s[pick(s.size())] = kBytes[rng() % sizeof kBytes];
        break;
      }
      case 2:  // insert random bytes
        s.insert(pick(s.size() + 1), std::string(1 + rng() % 8, static_cast<char>(rng())));
        break;
      case 3:  // delete a range
        if (!s.empty()) {
          size_t at = pick(s.size());
          s.erase(at, 1 + pick(std::min<size_t>(64, s.size() - at)));
        }
        break;
      case 4:  // duplicate a range
        if (!s.empty()) {
          size_t at = pick(s.size());
          s.insert(pick(s.size() + 1), s.substr(at, 1 + pick(32)));
        }
        break;
      case 5:  // splice with another input
        if (!pool.empty()) {
          const std::string& o = pool[pick(pool.size())];
          s = s.substr(0, pick(s.size() + 1)) + o.substr(pick(o.size() + 1));
        }
        break;
      case 6:  // a little-endian length or count
        if (s.size() >= 4) {
          static const uint32_t kInts[] = {0,   1,          20,          127,
                                           128, 0x7fffffff, 0x80000000u, 0xffffffffu};
          uint32_t v = kInts[rng() % 8];
          size_t at = pick(s.size() - 3);
          for (int b = 0; b < 4; ++b) s[at + b] = static_cast<char>(v >> (8 * b));
        }
        break;
      default:  // cut the end
        s.resize(pick(s.size() + 1));
        break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      Run(ss.str());
    }
    return 0;
  }
  std::vector<std::string> pool = FuzzSeeds();
  const size_t seeds = pool.size();
  for (const auto& s : pool) Run(s);
  std::mt19937_64 rng(static_cast<uint64_t>(EnvLong("FUZZ_SEED", 1)));
  const long iterations = EnvLong("FUZZ_ITERATIONS", 200000);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(EnvLong("FUZZ_SECONDS", 4));
  long done = 0;
  for (; done < iterations && std::chrono::steady_clock::now() < deadline; ++done) {
    std::string input = Mutate(pool[rng() % pool.size()], pool, rng);
    Run(input);
    // Keep some mutants so that later inputs go further from the seeds.
    if (rng() % 16 == 0 && input.size() < (1u << 16)) {
      if (pool.size() < seeds + 256)
        pool.push_back(std::move(input));
      else
        pool[seeds + rng() % 256] = std::move(input);
    }
  }
  std::printf("%ld inputs, %zu seeds\n", done, seeds);
  return 0;
}
