// A program killed at any moment of a save or an autosave: the section file is always the old or
// the new one, the recovery file whole or absent, and the next start leaves no temporary file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "workspace/recovery.h"
#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Header;
using test::Record;
using test::RecordBytes;
using test::W1251;

constexpr int kKillCount = 20;
constexpr int kBigSectionRecords = 12000;

class KilledWrites : public test::WorkspaceTest {
 protected:
  KilledWrites() {
    ws.SetRecoveryFolder(state.path());
    std::string bytes = Header(5, W1251("Большой"));
    for (int k = 0; k < kBigSectionRecords; ++k)
      bytes += RecordBytes(Record({"Абонент " + std::to_string(k), std::to_string(100000 + k),
                                   "Улица", std::to_string(k % 200)}),
                           false);
    dir.Write("Big.Phn", bytes);
    Load();
    OpenSection("Big.Phn");
  }

  // The dot-files left in folder.
  static std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().starts_with('.'))
        names.push_back(entry.path().filename().string());
    return names;
  }

  // Kills a child that repeats step (given the pass) at a random moment within window, at least
  // kKillCount times; check looks at the files after each kill. Gives the kills that caught a write
  // half way.
  int KillRepeatedly(const std::function<void(int pass)>& step, std::chrono::microseconds window,
                     const std::function<void()>& check) {
    // The same moments, in parts of the write's time, on every run; where they fall in the write
    // depends on the machine.
    std::mt19937 random(18);
    std::uniform_int_distribution<long> delay(0, window.count());
    int half_way = 0;
    // A fast machine may finish every write before its kill: the kills go on, ten times as many
    // at most, until one has caught a write half way.
    for (int kill = 0; kill < kKillCount || (half_way == 0 && kill < 10 * kKillCount); ++kill) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        for (int pass = 0;; ++pass) step(pass);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status));
      check();
      if (!Temporaries(dir.path()).empty() || !Temporaries(state.path()).empty()) ++half_way;
      NextStart();
      EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
      EXPECT_EQ(Temporaries(state.path()), std::vector<std::string>{});
    }
    return half_way;
  }

  // What the next start does before the user can work; a restore offered is put off.
  void NextStart() {
    test::FakeWindowPort next_port;
    test::RecordingMessenger next_messenger;
    next_messenger.answers = {kResultCancel, kResultCancel};
    Workspace next(dir.path(), next_port, next_messenger);
    next.SetRecoveryFolder(state.path());
    next.LoadCatalogue();
    next.OfferRecovery();
  }

  template <class F>
  static std::chrono::microseconds Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
  }

  const std::string kA = W1251("первый");
  const std::string kB = W1251("второй");
  test::TempDir state;
};

TEST_F(KilledWrites, ASectionFileIsAlwaysTheOldOrTheNewOne) {
  ws.SetCell(7, 1, kA);
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  const std::string file_a = Read("Big.Phn");
  ws.SetCell(7, 1, kB);
  const auto save_time =
      Timed([&] { ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved); });
  const std::string file_b = Read("Big.Phn");
  ASSERT_NE(file_a, file_b);

  const int half_way = KillRepeatedly(
      [&](int pass) {
        ws.SetCell(7, 1, pass % 2 ? kB : kA);
        // The children before wrote the file: this one writes over it.
        messenger.answers.assign(1, kResultNo);
        if (ws.SpeedButton5Click() != Workspace::SaveRequest::kSaved) ::_exit(1);
      },
      3 * save_time,
      [&] {
        const std::string now = Read("Big.Phn");
        EXPECT_TRUE(now == file_a || now == file_b);
      });
  EXPECT_GT(half_way, 0) << "no kill fell inside a save";
}

TEST_F(KilledWrites, ARecoveryFileIsAlwaysWholeOrAbsent) {
  const std::string section = Read("Big.Phn");
  const std::string recovery = state.File(RecoveryFileName(dir.File("Big.Phn")));
  std::string images[2];
  std::chrono::microseconds write_time{};
  for (int k = 0; k < 2; ++k) {
    ws.SetCell(7, 1, k ? kB : kA);
    write_time = Timed([&] {
      ASSERT_TRUE(test::AutosaveWhole(ws));
      ASSERT_FALSE(ws.WaitForAutosave());
    });
    images[k] = DecodeRecovery(test::TempDir::Read(recovery))->image;
  }
  ASSERT_NE(images[0], images[1]);
  std::filesystem::remove(recovery);

  const int half_way = KillRepeatedly(
      [&](int pass) {
        ws.SetCell(7, 1, pass % 2 ? kB : kA);
        if (!test::AutosaveWhole(ws) || ws.WaitForAutosave()) ::_exit(1);
      },
      3 * write_time,
      [&] {
        EXPECT_EQ(Read("Big.Phn"), section);
        if (!std::filesystem::exists(recovery)) return;
        const std::optional<RecoveryFile> r = DecodeRecovery(test::TempDir::Read(recovery));
        ASSERT_TRUE(r) << "a recovery file not whole";
        EXPECT_TRUE(r->image == images[0] || r->image == images[1]);
      });
  EXPECT_GT(half_way, 0) << "no kill fell inside an autosave";
}

}  // namespace
}  // namespace abonix
