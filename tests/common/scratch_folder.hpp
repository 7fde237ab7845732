// A folder of a test's own under the temporary folder, for the files that a
// dialogue or a writer creates, removed with everything in it at the end.
// Its name is a prefix, the process and a count: short, since the dialogues
// read file names of at most 80 characters.
#pragma once

#include <filesystem>
#include <string>

#include "numbers/machines.hpp"

namespace quellix::test_support {

struct scratch_folder {
  explicit scratch_folder(const std::string& prefix)
      : path(std::filesystem::temp_directory_path() /
             (prefix + quellix::machines::process_id_string() + "_" + std::to_string(++count()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~scratch_folder() { std::filesystem::remove_all(path); }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  // The path of the file of that name in the folder.
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  std::filesystem::path path;

 private:
  static int& count() {
    static int n = 0;
    return n;
  }
};

}  // namespace quellix::test_support
