#pragma once
// Appending text to a disk file so that no reader ever meets it cut and no
// two writers mix their texts. The file's bytes, exactly as they are, and
// the text go to a new file in the same folder (a draft, created with a name
// of its own that no other file has), which is flushed to the disk, given
// the file's permissions (and its owner and group, where the process may
// give them) and renamed over the file in one step. A signal or a crash thus
// leaves either the old file or the whole new one; a draft that a killed
// writer left behind (a hidden file named after the file with ".appending."
// and six characters) is removed by the next append to the file.
//
// The writers take an advisory lock (flock) on the file while they read,
// write and rename: a second writer waits for the first, then reads the
// file the first one left and appends behind it. A writer also holds a lock
// on its draft until the rename is done, so a draft whose lock can be taken
// is one whose writer is gone.
//
// The file is opened for reading and writing, so a file that its user may
// not write is refused as an append in place would be. Other hard links to
// the file keep its old bytes: the new file is another file under its name.
#include <string>
#include <string_view>

namespace quellix::locked_appends {

// Appends text to the file of the name; a symbolic link is followed, and the
// file it names is replaced. Raises name_error when no file has the name and
// use_error, naming the file, what failed and why, when the appending cannot
// be done; the file is then as it was.
void append(const std::string& name, std::string_view text);

}  // namespace quellix::locked_appends
