#include "numbers/locked_appends.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "numbers/errors.hpp"

namespace quellix::locked_appends {

namespace {

// A descriptor closed at the end of its scope (which releases its lock).
class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now: 0, or -1 with errno set.
  int close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// The use_error for the file: what failed and the reason errno gives.
[[noreturn]] void refuse(const std::string& name, const char* what) {
  const int code = errno;
  throw use_error("cannot append to " + name + ": " + what + " (" + std::strerror(code) + ")");
}

// All of text to fd; false on a write error.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// The rest of the file of from to to, a block at a time (a file of many
// appended lists is never held whole); false on an error, with *reading
// telling whether it was the reading.
bool copy_all(int from, int to, bool* reading) {
  constexpr std::size_t block_size = std::size_t{1} << 16;
  const std::unique_ptr<char[]> block(new char[block_size]);
  for (;;) {
    const ssize_t got = ::read(from, block.get(), block_size);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      *reading = true;
      return false;
    }
    if (!write_all(to, std::string_view(block.get(), static_cast<std::size_t>(got)))) {
      *reading = false;
      return false;
    }
  }
}

// Waits for the exclusive lock on fd; false on an error.
bool lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Whether the file of the path is still the one open in fd: another writer
// may have renamed its new file over it while this one waited for the lock.
bool still_there(const std::string& path, int fd) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The start of the names of the drafts of the file base: ".base.appending.",
// followed by the six characters of mkostemp.
std::string draft_prefix(const std::string& base) { return "." + base + ".appending."; }
constexpr std::size_t draft_suffix = 6;

// Removes the drafts of the file base in the folder whose writers are gone:
// those whose lock can be taken at once. Called while the file's lock is
// held, when no other writer of the file is at work; a draft that cannot be
// opened or locked stays.
void remove_stale_drafts(const std::string& folder, const std::string& base) {
  const std::string prefix = draft_prefix(base);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name.size() != prefix.size() + draft_suffix || !entry_name.starts_with(prefix))
      continue;
    const std::string path = folder + "/" + std::string(entry_name);
    const descriptor draft(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (draft.get() < 0 || ::fstat(draft.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(draft.get(), LOCK_EX | LOCK_NB) == 0 && still_there(path, draft.get()))
      ::unlink(path.c_str());
  }
}

// A draft of the new file in the folder, open and locked in fd() (when
// made() holds); removed at the end of its scope unless kept().
class draft_file {
 public:
  draft_file(const std::string& folder, const std::string& base)
      : path_(folder + "/" + draft_prefix(base) + std::string(draft_suffix, 'X')),
        fd_(::mkostemp(path_.data(), O_CLOEXEC)) {
    if (fd_.get() >= 0) lock(fd_.get());  // fresh, so nobody else holds it
  }
  ~draft_file() {
    if (fd_.get() >= 0 && !kept_) {
      const int code = errno;
      ::unlink(path_.c_str());
      errno = code;
    }
  }
  draft_file(const draft_file&) = delete;
  draft_file& operator=(const draft_file&) = delete;
  bool made() const { return fd_.get() >= 0; }
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // The draft has become the file: it stays (its lock goes with fd).
  void keep() { kept_ = true; }

 private:
  std::string path_;
  descriptor fd_;
  bool kept_ = false;
};

// Fills the draft: the bytes of the old file (open in old_fd at its start,
// of the status old) and text, the old file's owner and group where the
// process may give them, its permissions, flushed to the disk. Raises
// use_error for name (the draft is removed by its owner).
void fill_draft(const std::string& name, const draft_file& draft, int old_fd,
                const struct stat& old, std::string_view text) {
  const int out = draft.fd();
  bool reading = false;
  if (!copy_all(old_fd, out, &reading))
    refuse(name, reading ? "reading it" : "writing its new copy");
  if (!write_all(out, text)) refuse(name, "writing its new copy");
  // A superuser's run on another user's file gives the copy that user; a
  // user in the file's group gives it the group; else the copy stays the
  // writer's own. The owner first, as giving it may clear the mode's
  // set-user and set-group bits.
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(out, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int kept = ::fchown(out, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  if (::fchmod(out, old.st_mode & 07777) != 0) refuse(name, "giving its new copy its permissions");
  if (::fsync(out) != 0) refuse(name, "flushing its new copy to the disk");
}

// Flushes the entry of a rename in the folder to the disk; a folder that
// cannot be flushed (some file systems) leaves the rename as it is.
void flush_folder(const std::string& folder) {
  const descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void append(const std::string& name, std::string_view text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::canonical(name, ec);
  if (ec) {
    errno = ec.value();
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
      throw name_error(name + ": no such file");
    refuse(name, "finding it");
  }
  const std::string path = target.string();
  const std::string folder = target.parent_path().string();
  const std::string base = target.filename().string();
  for (;;) {
    const descriptor in(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (in.get() < 0) {
      if (errno == ENOENT) throw name_error(name + ": no such file");  // removed meanwhile
      refuse(name, "opening it for writing");
    }
    if (!lock(in.get())) refuse(name, "locking it");
    if (!still_there(path, in.get())) continue;  // replaced meanwhile: lock the new one
    struct stat old {};
    if (::fstat(in.get(), &old) != 0) refuse(name, "reading its status");
    if (!S_ISREG(old.st_mode)) {
      errno = EINVAL;
      refuse(name, "it is not a regular file");
    }
    remove_stale_drafts(folder, base);
    draft_file draft(folder, base);
    if (!draft.made()) refuse(name, "creating its new copy in its folder");
    fill_draft(name, draft, in.get(), old, text);
    if (::rename(draft.path().c_str(), path.c_str()) != 0)
      refuse(name, "renaming its new copy over it");
    draft.keep();
    flush_folder(folder);
    return;  // the locks go with the descriptors
  }
}

}  // namespace quellix::locked_appends
