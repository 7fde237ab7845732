#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/scratch_folder.hpp"
#include "numbers/errors.hpp"
#include "numbers/locked_appends.hpp"

namespace test_locked_appends {

namespace fs = std::filesystem;
using quellix::name_error;
using quellix::use_error;
using quellix::locked_appends::append;
using quellix::test_support::scratch_folder;

std::string file_text(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// The names in the folder, other than those given.
std::vector<std::string> others_in(const fs::path& folder, const std::vector<std::string>& known) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) found.push_back(name);
  }
  return found;
}

mode_t mode_of(const fs::path& name) {
  struct stat info {};
  EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
  return info.st_mode & 07777;
}

// The file gets its bytes and the text, in a new file (another inode) with
// the old one's permissions, and no draft is left beside it; appending
// twice gives both texts in order. Bytes that are no text (a zero, a
// carriage return, no last line end) stay as they are.
TEST(LockedAppends, TheFileGetsItsBytesAndTheTextWithItsPermissions) {
  const scratch_folder dir("qlx_append");
  const std::string old_bytes("2\nx - 1;\r\ny\0 + 1;", 18);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0751}}) {
    const fs::path f = dir / "system";
    write_file(f, old_bytes);
    ASSERT_EQ(::chmod(f.c_str(), mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(f.c_str(), &before), 0);
    append(f.string(), "\nTHE SOLUTIONS :\n");
    struct stat after {};
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // both exist while the new one is made
    append(f.string(), "0 2\n");
    EXPECT_EQ(file_text(f), old_bytes + "\nTHE SOLUTIONS :\n0 2\n");
    EXPECT_EQ(mode_of(f), mode);
    EXPECT_EQ(others_in(dir.path, {"system"}), std::vector<std::string>{});
    fs::remove(f);
  }
}

// Through a symbolic link the file it names is replaced; the link stays.
TEST(LockedAppends, ALinkIsFollowedAndKept) {
  const scratch_folder dir("qlx_append_link");
  fs::create_directory(dir / "data");
  write_file(dir / "data" / "system", "1\nx;\n");
  fs::create_symlink("data/system", dir / "link");
  append((dir / "link").string(), "more\n");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(file_text(dir / "data" / "system"), "1\nx;\nmore\n");
  EXPECT_EQ(others_in(dir / "data", {"system"}), std::vector<std::string>{});
}

// A name of no file: name_error; a folder: use_error naming it and why;
// nothing is made.
TEST(LockedAppends, NoFileAndAFolderAreRefused) {
  const scratch_folder dir("qlx_append_refused");
  EXPECT_THROW(append((dir / "missing").string(), "x"), name_error);
  EXPECT_THROW(append((dir / "missing" / "deeper").string(), "x"), name_error);
  fs::create_directory(dir / "folder");
  try {
    append((dir / "folder").string(), "x");
    ADD_FAILURE() << "a folder was appended to";
  } catch (const use_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("cannot append to " + (dir / "folder").string() + ": "), std::string::npos)
        << what;
    EXPECT_NE(what.find("(Is a directory)"), std::string::npos) << what;
  }
  EXPECT_EQ(others_in(dir.path, {"folder"}), std::vector<std::string>{});
}

// Where the user may not write the file, or not make a file in its folder,
// the appending is refused and the file keeps its bytes, with no draft
// left. (A superuser may do both, so the cases are for other users only.)
TEST(LockedAppends, AFileOrFolderThatMayNotBeWrittenIsRefusedAndKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
  const scratch_folder dir("qlx_append_denied");
  const fs::path f = dir / "system";
  write_file(f, "1\nx;\n");
  ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
  EXPECT_THROW(append(f.string(), "x"), use_error);
  EXPECT_EQ(file_text(f), "1\nx;\n");
  ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
  EXPECT_THROW(append(f.string(), "x"), use_error);
  ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
  EXPECT_EQ(file_text(f), "1\nx;\n");
  EXPECT_EQ(others_in(dir.path, {"system"}), std::vector<std::string>{});
}

// A superuser's append to another user's file leaves the file that user's,
// in its group, with its permissions.
TEST(LockedAppends, TheSuperuserKeepsTheOwnerOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  const scratch_folder dir("qlx_append_owner");
  const fs::path f = dir / "system";
  write_file(f, "1\nx;\n");
  const uid_t user = 65534;  // nobody
  const gid_t group = 65533;
  ASSERT_EQ(::chown(f.c_str(), user, group), 0);
  ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
  append(f.string(), "y\n");
  struct stat info {};
  ASSERT_EQ(::stat(f.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, user);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(file_text(f), "1\nx;\ny\n");
}

// A draft that a killed writer left (nobody holds its lock) is removed by
// the next append; one whose writer still holds its lock stays, as do
// files whose names only look like drafts.
TEST(LockedAppends, DraftsOfGoneWritersAreRemoved) {
  const scratch_folder dir("qlx_append_drafts");
  const fs::path f = dir / "system";
  write_file(f, "1\nx;\n");
  write_file(dir / ".system.appending.a1B2c3", "1\nx;\ncut li");
  write_file(dir / ".system.appending.held00", "1\nx;\n");
  write_file(dir / ".system.appending.toolong", "other");
  write_file(dir / ".other.appending.a1B2c3", "other");
  const int held = ::open((dir / ".system.appending.held00").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  append(f.string(), "y\n");
  ::close(held);
  EXPECT_EQ(file_text(f), "1\nx;\ny\n");
  std::vector<std::string> left = others_in(dir.path, {"system"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.appending.a1B2c3", ".system.appending.held00",
                                            ".system.appending.toolong"}));
}

// While another holds the file's lock the append waits, then appends to
// what it finds.
TEST(LockedAppends, AnAppendWaitsForTheLock) {
  const scratch_folder dir("qlx_append_wait");
  const fs::path f = dir / "system";
  write_file(f, "1\nx;\n");
  const int held = ::open(f.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    append(f.string(), "late\n");
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  EXPECT_EQ(file_text(f), "1\nx;\n");
  ::close(held);
  writer.join();
  EXPECT_EQ(file_text(f), "1\nx;\nlate\n");
}

// Writers at work at the same time (each append opens the file anew, so
// threads contend for its lock as processes do): every text is in the file
// once and whole, each writer's in its own order, and no draft is left.
TEST(LockedAppends, WritersAtOnceAppendOneAfterTheOther) {
  const scratch_folder dir("qlx_append_many");
  const fs::path f = dir / "system";
  const std::string head = "2\nx - 1;\ny - 1;\n";
  write_file(f, head);
  constexpr int writers = 6, texts = 25;
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w)
    threads.emplace_back([&, w] {
      for (int k = 0; k < texts; ++k)
        append(f.string(), "writer " + std::to_string(w) + " text " + std::to_string(k) + " " +
                               std::string(static_cast<std::size_t>(1000 * (k % 3)), '.') + "\n");
    });
  for (std::thread& t : threads) t.join();
  const std::string text = file_text(f);
  ASSERT_EQ(text.rfind(head, 0), 0u);
  std::istringstream lines(text.substr(head.size()));
  std::vector<int> next(writers, 0);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    int w = -1, k = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "writer %d text %d", &w, &k), 2) << line;
    ASSERT_TRUE(w >= 0 && w < writers) << line;
    EXPECT_EQ(k, next[static_cast<std::size_t>(w)]) << line;
    next[static_cast<std::size_t>(w)] = k + 1;
    EXPECT_EQ(line.size() - line.find_last_not_of('.') - 1,
              static_cast<std::size_t>(1000 * (k % 3)))
        << "writer " << w << " text " << k;
    ++count;
  }
  EXPECT_EQ(count, writers * texts);
  EXPECT_EQ(others_in(dir.path, {"system"}), std::vector<std::string>{});
}

}  // namespace test_locked_appends
