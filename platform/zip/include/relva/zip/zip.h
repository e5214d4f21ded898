#pragma once

// Zip archives over libzip: packing files under their bare names, listing and unpacking.
// Nothing here throws or shows anything; a failure returns false with a readable text.

#include <cstdint>
#include <string>
#include <vector>

namespace relva::zip {

// Packs the files into a new archive at `archive`, each under its bare file name, in order,
// deflated at zlib's default level (6).
// Any earlier file at that path is deleted first, whatever the outcome. With a password the
// entries are encrypted (AES-256). False when a file cannot be read, two files share a bare
// name, the list is empty, or the archive cannot be written; no archive is left then.
bool Pack(const std::string& archive, const std::vector<std::string>& files, const std::string& password,
          std::string& error);

// The entry names of an archive, in archive order.
bool ListEntries(const std::string& archive, std::vector<std::string>& names, std::string& error);

// Unpacks every entry into `folder` (which must exist) under its own name. Entries that would land
// outside the folder (absolute names, "..", drive letters) and links are refused, and then nothing
// is written. A password is used for encrypted entries only. `names` receives the paths of the
// files unpacked below `folder` ("/" between folders, also for names written with "\\"), in
// archive order.
bool ExtractAll(const std::string& archive, const std::string& folder, const std::string& password,
                std::vector<std::string>& names, std::string& error);

// Unpacks the archive's first file alone into `folder` (which must exist), under its bare name made
// plain (PlainFileName), and gives its path. The archive is refused, and nothing written, when any
// of its entries would land outside a folder or is a link, as ExtractAll refuses it. With a limit
// above 0, a file that declares more bytes than the limit, or gives more while it is unpacked, is
// refused (a small archive can hold a huge file). False with a readable text when the archive
// holds no file or the file cannot be unpacked; nothing is left in the folder then.
bool ExtractFirst(const std::string& archive, const std::string& folder, const std::string& password,
                  std::uint64_t limit, std::string& path, std::string& error);

// The bare name of an entry (after its last "/" or "\\") with every character other than ASCII
// letters, digits, ".", "-" and "_" made "_", a leading "." made "_", at most its last 100
// characters; "ENTRADA" when nothing is left.
std::string PlainFileName(const std::string& entryName);

// True when the entry name stays inside the folder it is unpacked into.
bool IsSafeEntryName(const std::string& name);

// What reading an entry through found: its name, the bytes it gave, and its first and last bytes
// (up to 64 each).
struct EntrySummary {
  std::string name;
  std::uint64_t size = 0;
  std::string head, tail;
};
// Reads the archive through as an unpacker would, writing nothing: its directory is checked
// against its entries (libzip's consistency check) and every entry's data is read to its end,
// which checks its CRC. False with a readable text when the archive cannot be opened, is not
// consistent, or an entry cannot be read whole (an encrypted one cannot, without its password).
bool ReadThrough(const std::string& archive, std::vector<EntrySummary>& entries, std::string& error);

}  // namespace relva::zip
