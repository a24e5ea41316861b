// The search on its own thread: what it finds reaches the rows, the observers and the messenger
// only on the owner's thread, in the order it happened; a newer search and closing drop what the
// one they replace had not handed over; a typed search speaks through the status bar.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Record;

// The owner's thread as a queue the test runs itself.
class QueuedOwner : public OwnerThread {
 public:
  void Post(std::function<void()> task, When when) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      whens_.push_back(when);
    }
    posted_.notify_all();
  }
  // Waits until count tasks wait to run and says how each asked to be run; empty when they did
  // not come within ten seconds.
  std::vector<When> WaitForPosted(std::size_t count) {
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, std::chrono::seconds(10), [&] { return tasks_.size() >= count; }))
      return {};
    return {whens_.begin(), whens_.end()};
  }
  // Runs the task posted last, ahead of the others.
  void RunLast() {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      task = std::move(tasks_.back());
      tasks_.pop_back();
      whens_.pop_back();
    }
    task();
  }
  // Runs posted tasks until done() holds; false when it did not within ten seconds.
  bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_until(lock, limit, [this] { return !tasks_.empty(); })) return false;
        task = std::move(tasks_.front());
        tasks_.pop_front();
        whens_.pop_front();
      }
      task();
    }
    return true;
  }
  // Runs what was posted so far.
  void RunPosted() {
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
      whens_.clear();
    }
    for (auto& task : tasks) task();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
  std::deque<When> whens_;
};

class FocusObserver : public WorkspaceObserver {
 public:
  void FocusResults() override { ++focused; }
  int focused = 0;
};

class SearchThread : public test::WorkspaceTest {
 protected:
  SearchThread() {
    std::vector<NoteRecord> people;
    for (const char* name : {"Петров", "Иванов", "Сидоров", "Ильин"})
      people.push_back(Record({name, "112233"}));
    std::string bytes = test::Header(1, test::W1251("Люди"));
    for (const NoteRecord& r : people) bytes += test::RecordBytes(r, true);
    dir.Write("My.Phn", bytes);
    Load();
    ws.SetOwnerThread(&owner);
    ws.AddObserver(focus);
  }
  ~SearchThread() override {
    ws.CancelSearch();
    ws.RemoveObserver(focus);
  }
  static SearchPanel Surname(const char* text) {
    SearchPanel panel;
    panel.Edit[0] = test::W1251(text);
    return panel;
  }
  void SetCap(int cap) {
    Settings s = ws.GetSettings();
    s.MaxOutItem = cap;
    ws.SetSettings(s);
  }
  bool RunToEnd() {
    return owner.RunUntil([this] { return !ws.SearchRunning(); });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int r = 1; r < ws.Rows().RowCount(); ++r)
      names.push_back(Cp1251ToUtf8(ws.Rows().Cell(1, r)));
    return names;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messenger.messages) texts.push_back(m.text);
    return texts;
  }

  QueuedOwner owner;
  FocusObserver focus;
};

TEST_F(SearchThread, RowsReachTheGridOnlyOnTheOwnersThreadAndAsAWaitedSearchGivesThem) {
  ASSERT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_TRUE(ws.SearchRunning());
  // However far the search has got, nothing it found is in the rows before the owner takes it.
  EXPECT_EQ(ws.Rows().RowCount(), kClearedGridRows);
  EXPECT_TRUE(messenger.messages.empty());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров", "Иванов", "Сидоров", "Ильин"}));
  EXPECT_EQ(ws.Rows().Cell(0, 4), "4");
  EXPECT_EQ(observer.last_found, 4);
  EXPECT_EQ(observer.status.back(), "0: Поиск завершен");
  EXPECT_EQ(focus.focused, 1);

  // The same search waited for gives the same.
  ws.SetOwnerThread(nullptr);
  ASSERT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_FALSE(ws.SearchRunning());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров", "Иванов", "Сидоров", "Ильин"}));
}

TEST_F(SearchThread, CapAndNotFoundAreToldInTheirOrderAfterTheRows) {
  SetCap(2);
  ASSERT_TRUE(ws.Button1Click(SearchPanel{}));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров", "Иванов"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Поиск прерван."}));
  EXPECT_EQ(observer.status.back(), "0: Поиск прерван");

  ASSERT_TRUE(ws.Button1Click(Surname("Щ")));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Поиск прерван.", "Абонент не найден."}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров", "Иванов"}));  // the rows before stay
}

TEST_F(SearchThread, ANewerSearchDropsWhatTheOneItReplacesHadNotHandedOver) {
  SetCap(1);
  ASSERT_TRUE(ws.Button1Click(SearchPanel{}));  // would end at the cap with a message
  ASSERT_TRUE(ws.Button1Click(Surname("И")));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Иванов"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Поиск прерван."}));  // the second one's cap
  // Only one search ended, and only once it was shown.
  EXPECT_EQ(focus.focused, 1);
  owner.RunPosted();
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(SearchThread, ATypedSearchSaysNotFoundAndTheCapInTheStatusBarAndLeavesTheFocus) {
  ASSERT_TRUE(ws.Button1Click(Surname("Щ"), true));
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(messenger.messages.empty());
  EXPECT_EQ(observer.status.back(), "0: Абонент не найден.");

  SetCap(1);
  ASSERT_TRUE(ws.Button1Click(Surname("И"), true));
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(messenger.messages.empty());
  EXPECT_EQ(observer.status.back(), "0: Поиск прерван.");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Иванов"}));
  EXPECT_EQ(focus.focused, 0);

  // Asked for with Enter, the same search speaks as it always did.
  ASSERT_TRUE(ws.Button1Click(Surname("И")));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Поиск прерван."}));
}

// Rows are taken a few dozen times a second, but the end is shown as soon as it comes; and one
// paced delivery waiting takes everything handed over until it runs, so they never pile up.
TEST_F(SearchThread, TheEndIsDeliveredAtOnceAndOnePacedDeliveryWaitsAtATime) {
  using When = OwnerThread::When;
  ASSERT_TRUE(ws.Button1Click(Surname("И")));
  // The search's first word asked for a paced delivery, its end for one at once.
  ASSERT_EQ(owner.WaitForPosted(2), (std::vector<When>{When::kPaced, When::kSoon}));
  owner.RunLast();
  EXPECT_FALSE(ws.SearchRunning());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Иванов", "Ильин"}));

  // The paced delivery still waits: a newer search's rows are left to it.
  ASSERT_TRUE(ws.Button1Click(Surname("П")));
  ASSERT_EQ(owner.WaitForPosted(2), (std::vector<When>{When::kPaced, When::kSoon}));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров"}));
  owner.RunPosted();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Петров"}));
  EXPECT_EQ(focus.focused, 2);
}

TEST_F(SearchThread, CancellingEndsTheSearchAtOnceAndShowsNothingMore) {
  ASSERT_TRUE(ws.Button1Click(SearchPanel{}));
  ws.CancelSearch();
  EXPECT_FALSE(ws.SearchRunning());
  EXPECT_EQ(observer.status.back(), "0: Поиск прерван");
  owner.RunPosted();
  EXPECT_EQ(ws.Rows().RowCount(), kClearedGridRows);
  EXPECT_TRUE(messenger.messages.empty());
  EXPECT_EQ(focus.focused, 0);
}

}  // namespace
}  // namespace abonix
