#pragma once
// The ad and analytics facade. This is its least working form: analytics events are logged at
// debug level and kept for tests; the facade proper replaces it.

#include <string>
#include <vector>

class OrbisSdk {
 public:
  struct StatisticsCall {
    std::string a, b, c;
    int d = 0, e = 0;
  };
  // c is the event name, e a count or amount.
  static void Statistics(const std::string& a, const std::string& b, const std::string& c, int d,
                         int e);
  static std::vector<StatisticsCall>& SentStatistics();
};
