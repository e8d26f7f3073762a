// The game program's command line and its stop signals, on the built binary: --help prints one
// line per flag and exits 0; a typo or a missing value prints the usage on standard error and
// exits 2; Ctrl-C and kill end a running game within a moment, with the profile saved and the
// headless report printed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Files.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

std::string Exe() {
  return std::string(GAME_BINARY_DIR) + "/bin/lanewild";
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class CommandLineTest : public testing_support::WorldFixture {
 protected:
  Outcome Run(const std::string& args) {
    std::string out = dataDir->File("out.txt"), err = dataDir->File("err.txt");
    std::string cmd = "LSAN_OPTIONS=detect_leaks=0 '" + Exe() + "' " + args + " --data-dir '" +
                      dataDir->Path() + "' > '" + out + "' 2> '" + err + "'";
    Outcome o;
    int rc = std::system(cmd.c_str());
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = engine::Files::ReadAll(out).value_or("");
    o.err = engine::Files::ReadAll(err).value_or("");
    return o;
  }
};

TEST_F(CommandLineTest, HelpPrintsOneLinePerFlagAndExits) {
  Outcome o = Run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("usage: lanewild"), std::string::npos) << o.out;
  for (const char* flag : {"--headless", "--frames N", "--seed N", "--data-dir DIR", "--autoplay",
                           "--window WxH", "--screenshot FILE.png", "--first-env", "--help"})
    EXPECT_NE(o.out.find(std::string("\n  ") + flag), std::string::npos) << flag << "\n" << o.out;
  EXPECT_EQ(o.out.find("headless run report"), std::string::npos) << "the game did not start";
}

TEST_F(CommandLineTest, BadFlagsPrintTheUsageAndExitTwo) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--headless --frams 10", "unknown flag --frams"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --window", "--window needs a value"},
      {"--headless stray", "unknown argument stray"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << "\n" << o.err;
    EXPECT_NE(o.err.find("usage: lanewild"), std::string::npos) << c.args;
    EXPECT_EQ(o.out.find("headless run report"), std::string::npos) << c.args;
  }
}

// The game runs on the real clock until a signal comes; it must end promptly and cleanly. Both
// signals go to two games running side by side, once both have started a run.
TEST_F(CommandLineTest, InterruptAndTerminateEndTheGameSavedAndReported) {
  struct Game {
    int signal;
    std::string data;
    pid_t pid = -1;
    int rc = 0;
    bool ended = false;
    double took = 0;
  } games[] = {{SIGINT, dataDir->File("int")}, {SIGTERM, dataDir->File("term")}};
  for (Game& g : games) {
    std::filesystem::create_directories(g.data);
    std::string out = g.data + "/out.txt";
    g.pid = fork();
    ASSERT_GE(g.pid, 0);
    if (g.pid == 0) {
      // The bot starts a run, so there is a profile to keep.
      FILE* f = std::freopen(out.c_str(), "w", stdout);
      f = std::freopen((g.data + "/log.txt").c_str(), "w", stderr);
      (void)f;
      setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
      execl(Exe().c_str(), "lanewild", "--headless", "--autoplay", "0", "--data-dir",
            g.data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Until both games have reached the menu and written their first slot (a loaded machine takes
  // longer); the bot taps Go there at once, so a few moments more put both in a run with
  // something to save (one second was too short on a busy machine).
  auto started = std::chrono::steady_clock::now();
  for (Game& g : games)
    while (!engine::Files::Exists(g.data + "/playerdata.0") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(90))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  auto sent = std::chrono::steady_clock::now();
  auto sentOnDisk = std::filesystem::file_time_type::clock::now();
  for (Game& g : games) kill(g.pid, g.signal);
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  };
  while (elapsed() < 15 && !(games[0].ended && games[1].ended)) {
    for (Game& g : games)
      if (!g.ended && waitpid(g.pid, &g.rc, WNOHANG) == g.pid) {
        g.ended = true;
        g.took = elapsed();
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (Game& g : games) {
    SCOPED_TRACE(g.signal == SIGINT ? "SIGINT" : "SIGTERM");
    if (!g.ended) {
      kill(g.pid, SIGKILL);
      waitpid(g.pid, &g.rc, 0);
      ADD_FAILURE() << "the game outlived the signal";
      continue;
    }
    // The loop stops at the next frame; tearing the world down under the sanitizers takes
    // the rest.
    EXPECT_LT(g.took, 10.0);
    ASSERT_TRUE(WIFEXITED(g.rc)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(g.rc), 0);
    std::string report = engine::Files::ReadAll(g.data + "/out.txt").value_or("");
    EXPECT_NE(report.find("headless run report"), std::string::npos) << report;
    EXPECT_NE(report.find("autoplay: 0 of"), std::string::npos) << "the game's own figures";
    // The run in progress reaches a slot written after the signal.
    bool savedAfter = false;
    for (int slot = 0; slot < 5; ++slot) {
      std::filesystem::path f = g.data + "/playerdata." + std::to_string(slot);
      std::error_code ec;
      if (std::filesystem::exists(f, ec) && std::filesystem::last_write_time(f, ec) >= sentOnDisk)
        savedAfter = true;
    }
    EXPECT_TRUE(savedAfter) << "the profile was not saved at the signal";
  }
}

// Every run can say what its frames cost: headless always, a window with --report. A windowed
// run for a picture draws one frame (here the menu), so its drawing figures come from that frame.
TEST_F(CommandLineTest, RunsReportTheirFrameTimesAndMemory) {
  Outcome headless = Run("--headless --frames 30 --seed 1");
  ASSERT_EQ(headless.status, 0) << headless.err;
  for (const char* line :
       {"headless run report", "\n  frame time:         p50 ", "\n  main thread work:   p50 ",
        "\n  logic:              p50 ", "\n  peak memory:", "\n  memory at the end:  "})
    EXPECT_NE(headless.out.find(line), std::string::npos) << line << "\n" << headless.out;
  EXPECT_EQ(headless.out.find("frame building"), std::string::npos) << "nothing is drawn";

  struct Case {
    const char* flags;
    bool reports;
  } cases[] = {{"--report", true}, {"", false}};
  for (const Case& c : cases) {
    testing_support::GameShot shot;
    std::string log = dataDir->File("window.txt");
    std::string args =
        std::string(c.flags) + " --frames 420 --data-dir '" + dataDir->Path() + "/w'";
    if (!shot.Take(args, dataDir->File("window.png"), log)) {
      if (!shot.skip.empty()) GTEST_SKIP() << shot.skip;
      continue;
    }
    std::string out = engine::Files::ReadAll(log).value_or("");
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(out.find("run report") != std::string::npos, c.reports) << out;
    if (!c.reports) continue;
    for (const char* line : {"\n  frame building:     p50 ", "\n  drawing:            p50 ",
                             "\n  draw items:         ", "\n  draw calls:         "})
      EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("draw items:         0.0"), std::string::npos) << "the menu draws";
  }
}

}  // namespace
