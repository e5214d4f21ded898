#pragma once

// The run-time error numbers of the VB runtime and the database engine, with the description
// texts the system shows for them (Err.Description), in the program's language.

#include <string>
#include <string_view>

namespace relva::sys {

namespace err {
inline constexpr int kInvalidCall = 5;        // argumento no válido
inline constexpr int kOverflow = 6;
inline constexpr int kSubscript = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIO = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kInvalidUseOfNull = 94;
inline constexpr int kDuplicateCollectionKey = 457;
inline constexpr int kNoCurrentRecord = 3021;
inline constexpr int kDuplicateKey = 3022;
inline constexpr int kRelatedRecordRequired = 3201;
inline constexpr int kDialogCancel = 32755;
}  // namespace err

// The outcome of an operation that can fail: 0 or a run-time error number, with a readable
// description (the number's text, and what it concerns: a path, a character).
struct Result {
  int number = 0;
  std::string description;

  explicit operator bool() const { return number == 0; }
  static Result Ok() { return {}; }
  // The number's text, followed by ": " and the detail when there is one.
  static Result Error(int number, std::string_view detail = {});
};

// The program's language for the platform's own texts: "E" Basque, anything else Spanish (blanks
// and case ignored). Set once for the whole process (the forms layer sets it with the language
// of its boxes and dialogs); Spanish until then.
void SetLanguage(std::string_view language);
std::string Language();  // "C" or "E"
// The text of the two that is in the program's language.
std::string Localized(std::string_view spanish, std::string_view basque);

// The description of an error number, in the program's language. Texts of the database engine name an object with "|";
// `detail` takes its place (an empty detail leaves the place empty). An unknown number gives
// "Error definido por la aplicación o el objeto" (in Basque, "Aplikazioak edo objektuak
// definitutako errorea").
std::string ErrorDescription(int number, std::string_view detail = {});

// True when the number is in the table.
bool IsKnownError(int number);

// The run-time error number for a failed file operation's errno.
int ErrorFromErrno(int errnum);
// The same for an operation on a path: a missing folder on the way gives 76, a missing file 53.
int PathErrorFromErrno(int errnum, const std::string& path);

}  // namespace relva::sys
