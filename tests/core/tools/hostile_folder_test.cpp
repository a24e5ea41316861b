// abonix-find over folders that hold what a directory program is handed from elsewhere: files
// that are not regular files, a database that cannot be read, texts holding control characters.
// Every run is bounded by timeout(1): a run that blocks or spins fails instead of hanging.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "search/engine_harness.h"
#include "support/temp_dir.h"

namespace abonix {
namespace {

struct Result {
  int status;
  std::string out, err;
};

// A format-4 database with one pager record whose name is the given bytes (at most 63).
std::string PagerDatabase(const std::string& name) {
  std::string db = test::DatabaseHeader(4);
  db += static_cast<char>(name.size());
  db += std::string("\x00\x29\x03\x03", 4);
  db += name;
  return db;
}

class HostileFolder : public ::testing::Test {
 protected:
  Result Run(std::vector<std::string> args) {
    const char* tools = std::getenv("ABONIX_TOOLS_DIR");
    // The surname indexes go to a cache folder of the test's own.
    std::string cmd = "XDG_CACHE_HOME='" + out_.File("cache") + "' timeout 20 '" +
                      std::string(tools ? tools : ABONIX_BUILT_TOOLS_DIR) +
                      "/abonix-find' --folder '" + dir_.path() + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " >'" + out_.File("out") + "' 2>'" + out_.File("err") + "' </dev/null";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::TempDir::Read(out_.File("out")),
            test::TempDir::Read(out_.File("err"))};
  }
  test::TempDir dir_, out_;
};

constexpr int kTimedOut = 124;

TEST_F(HostileFolder, WhatIsNotARegularFileBesideTheDatabasesIsSkippedAndNamed) {
  struct Case {
    const char* what;
    const char* name;
    void (*make)(const std::string& path);
  } cases[] = {
      {"a FIFO", "street", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", "STREET", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
      {"the zero device", "street",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
      {"a dangling link", "Street",
       [](const std::string& p) { ASSERT_EQ(::symlink("nowhere", p.c_str()), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("Pagers.Phn", PagerDatabase("\xC8\xC2\xC0\xCD\xCE\xC2"));
    c.make(dir_.File(c.name));
    const Result r = Run({"--count"});
    EXPECT_NE(r.status, kTimedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n");
    // The message names the file as it is spelt, and says it was skipped.
    EXPECT_NE(r.err.find(dir_.File(c.name) + " пропущен: это не обычный файл"), std::string::npos)
        << r.err;
    ::unlink(dir_.File(c.name).c_str());
    ::rmdir(dir_.File(c.name).c_str());
  }
}

TEST_F(HostileFolder, OddEntriesNamedLikeDatabasesAreLeftOut) {
  dir_.Write("Street", "");
  dir_.Write("Pagers.Phn", PagerDatabase("\xC8\xC2\xC0\xCD\xCE\xC2"));
  ASSERT_EQ(::mkfifo(dir_.File("Fifo.Phn").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(dir_.File("x.Phn").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("gone.Phn", dir_.File("Dangling.Phn").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir_.File("Zero.Phn").c_str()), 0);
  const Result r = Run({"--stats"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\tИВАНОВ\t\t\t\t1-23-45\t\tРадуга-поиск\n");
  EXPECT_EQ(r.err.find("Fifo.Phn"), std::string::npos) << r.err;
}

TEST_F(HostileFolder, ANameThatIsNotUtf8IsSearchedAndShown) {
  dir_.Write("Street", "");
  dir_.Write("\xFF\xFE.Phn", PagerDatabase("\xC8\xC2\xC0\xCD\xCE\xC2"));
  const Result r = Run({"--stats", "--count"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
  EXPECT_NE(r.err.find(".Phn\tпейджеры"), std::string::npos) << r.err;
}

TEST_F(HostileFolder, ControlCharactersInATextNeverBreakARowOrItsCells) {
  dir_.Write("Street", "");
  // TAB, LF, CR, NUL, another control character and DEL in the name.
  dir_.Write("Pagers.Phn", PagerDatabase(std::string("A\tB\nC\rD\0E\x01"
                                                     "F\x7FG",
                                                     13)));
  const Result rows = Run({});
  EXPECT_EQ(rows.status, 0) << rows.err;
  EXPECT_EQ(rows.out, "1\tA B C D E F G\t\t\t\t1-23-45\t\tРадуга-поиск\n");
  EXPECT_EQ(Run({"--count"}).out, "1\n");
}

// A database that is a regular file but fails when read: /proc/self/mem gives EIO at offset 0.
TEST_F(HostileFolder, ADatabaseThatCannotBeReadIsNamedAndMakesTheStatus3) {
  dir_.Write("Street", "");
  dir_.Write("Pagers.Phn", PagerDatabase("\xC8\xC2\xC0\xCD\xCE\xC2"));
  ASSERT_EQ(::symlink("/proc/self/mem", dir_.File("Broken.Phn").c_str()), 0);
  const Result r = Run({});
  EXPECT_EQ(r.status, 3);
  // The other database's rows still go out.
  EXPECT_EQ(r.out, "1\tИВАНОВ\t\t\t\t1-23-45\t\tРадуга-поиск\n");
  EXPECT_NE(r.err.find("Broken.Phn"), std::string::npos) << r.err;
  EXPECT_EQ(Run({"--surname", "Z"}).status, 3);  // no rows at all: still the error
}

}  // namespace
}  // namespace abonix
