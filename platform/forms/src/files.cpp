/*
 * Lets a user pick drives, folders and files, through three list controls and through Qt's file
 * dialog with its texts in Spanish or Basque. The controls don't know each other: each keeps its
 * own volume or path and raises a handler when it changes, so joining them is the handlers' work.
 * HasOwn, GetOwn and SetOwn reach the same state by property name. CommonDialog takes its answer
 * from the current ScriptedDialogs if there is one, otherwise from a QFileDialog set up by Prepare
 * with DialogColumns. DialogTranslator supplies other dialog texts once InstallDialogTranslator
 * has run.
 */
#include "relva/forms/files.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListWidget>
#include <QSplitter>
#include <QStorageInfo>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"

namespace relva::forms {

// Defined in dialogs.cpp. It returns a reference to the one pointer that ScriptedDialogs sets and
// restores; CommonDialog::Show below only reads it.
ScriptedDialogs*& CurrentDialogs();

// Turns a path with a drive letter into one below the root: the letter is dropped, backslashes
// become slashes and a leading slash is added if there is none. "C:\Datos\a.txt" gives
// "/Datos/a.txt", "D:docs" gives "/docs" and "C:" gives "/". Any other path comes back as it is,
// with its backslashes kept.
std::string DrivePathToLocal(const std::string& path) {
  // std::isalpha is undefined for negative values, and a char of a UTF-8 name can be negative,
  // hence the cast.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    std::string rest = path.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    if (rest.empty() || rest[0] != '/') rest = "/" + rest;
    return rest;
  }
  return path;
}

// ------------------------------------------------------------------ DriveList

DriveList::DriveList(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  combo_ = new QComboBox(ParentWidget());
  Attach(combo_);
  Refresh();
  // QComboBox emits activated for a user's choice only, so setting the index from code doesn't
  // come back here. combo_ is also the context object, so the connection ends with the widget.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int i) {
    if (Dying() || i == current_) return;
    int before = current_;
    if (i >= 0 && i < static_cast<int>(volumes_.size()) && QStorageInfo(Q(volumes_[i].root)).isReady()) {
      current_ = i;
      if (Change) Change();
    } else {
      // The box already shows the refused volume; put back the one that is still current.
      QSignalBlocker b(combo_);
      combo_->setCurrentIndex(before);
    }
  });
  combo_->show();
}

// Reads the mounted volumes again and keeps the selected one by its root path, since its position
// may have moved. If that volume is gone the selection falls to "/", and Change is not raised for
// it.
void DriveList::Refresh() {
  std::string keep = current_ >= 0 && current_ < static_cast<int>(volumes_.size()) ? volumes_[current_].root : "/";
  volumes_.clear();
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    if (!s.isValid()) continue;
    QByteArray fs = s.fileSystemType();
    // Kernel and memory file systems are no drives.
    static const char* skip[] = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
                                 "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl", "bpf",
                                 "autofs", "binfmt_misc", "overlay", "squashfs", "nsfs", "ramfs", "efivarfs"};
    // The root is kept whatever its type: in a container "/" is often an overlay.
    if (std::any_of(std::begin(skip), std::end(skip), [&](const char* k) { return fs == k; }) && s.rootPath() != "/")
      continue;
    std::string root = S(s.rootPath());
    if (root.rfind("/proc", 0) == 0 || root.rfind("/sys", 0) == 0 || root.rfind("/dev", 0) == 0 ||
        root.rfind("/run", 0) == 0 || root == "/boot/efi")
      continue;
    std::string label = S(s.name());
    volumes_.push_back({root, label});
  }
  // With "/" added when it is missing, volumes_ is never empty after a refresh and index 0 is
  // valid.
  if (std::none_of(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.root == "/"; }))
    volumes_.push_back({"/", ""});
  // "/" sorts first, so the default current_ = 0 below means the root. Comparing "/" with itself
  // must give false, as std::sort needs a strict order.
  std::sort(volumes_.begin(), volumes_.end(), [](const Volume& a, const Volume& b) {
    if (a.root == "/" || b.root == "/") return a.root == "/" && b.root != "/";
    return a.root < b.root;
  });
  // The same root can be mounted more than once. std::unique drops neighbours only, so it relies
  // on the sort above.
  volumes_.erase(std::unique(volumes_.begin(), volumes_.end(), [](const Volume& a, const Volume& b) { return a.root == b.root; }),
                 volumes_.end());
  QSignalBlocker b(combo_);
  combo_->clear();
  current_ = 0;
  for (std::size_t k = 0; k < volumes_.size(); ++k) {
    const Volume& v = volumes_[k];
    combo_->addItem(Q(v.label.empty() ? v.root : v.root + " [" + v.label + "]"));
    if (v.root == keep) current_ = static_cast<int>(k);
  }
  combo_->setCurrentIndex(current_);
}

int DriveList::ListCount() const { return static_cast<int>(volumes_.size()); }
// Gives the text as shown, such as "/media/usb [DATOS]", while ListPath gives the bare root
// "/media/usb".
std::string DriveList::List(int i) const { return i >= 0 && i < ListCount() ? S(combo_->itemText(i)) : std::string(); }
int DriveList::ListIndex() const { return current_; }
std::string DriveList::ListPath(int i) const { return i >= 0 && i < ListCount() ? volumes_[i].root : std::string(); }
std::string DriveList::Drive() const { return List(current_); }
std::string DriveList::DrivePath() const { return current_ >= 0 ? volumes_[current_].root : std::string("/"); }

// Selects the volume that holds the path, which may lie anywhere below the volume's root. Returns
// false, with the selection unchanged, when the path is empty, no volume matches or the volume
// isn't ready. Choosing the current volume again returns true without raising Change.
bool DriveList::setDrive(const std::string& p) {
  std::string path = DrivePathToLocal(p);
  // An entry as the list shows it names its volume.
  std::size_t bracket = path.find(" [");
  if (bracket != std::string::npos) path = path.substr(0, bracket);
  if (path.empty()) return false;
  int best = -1;
  std::size_t bestLen = 0;
  for (std::size_t k = 0; k < volumes_.size(); ++k) {
    const std::string& r = volumes_[k].root;
    // The slash test stops "/home2" from counting as under "/home": its character at position 5 is
    // '2'. The root needs no such test, as "/" is itself the slash.
    bool under = path == r || (path.rfind(r, 0) == 0 && (r == "/" || path[r.size()] == '/'));
    // The longest root wins: for "/home/docs/a" with volumes "/" and "/home" both match, and
    // "/home" (length 5) beats "/" (length 1).
    if (under && r.size() >= bestLen) best = static_cast<int>(k), bestLen = r.size();
  }
  if (best < 0 || !QStorageInfo(Q(volumes_[best].root)).isReady()) return false;
  if (best != current_) {
    current_ = best;
    QSignalBlocker b(combo_);
    combo_->setCurrentIndex(best);
    if (!Dying() && Change) Change();
  }
  return true;
}

// Says which names GetOwn answers, so the two must stay in step. SetOwn takes only Drive and
// ListIndex, which leaves ListCount and List read-only.
bool DriveList::HasOwn(std::string_view n) const {
  for (const char* p : {"Drive", "ListCount", "List", "ListIndex"})
    if (SameName(n, p)) return true;
  return false;
}
bool DriveList::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  if (SameName(n, "Drive")) out = Drive();
  else if (SameName(n, "ListCount")) out = ListCount();
  else if (SameName(n, "ListIndex")) out = ListIndex();
  else if (SameName(n, "List")) {
    long long i;
    // List needs a numeric argument in range; without one the read fails rather than giving an
    // empty text.
    if (a.empty() || !a[0].ToInt(i) || i < 0 || i >= ListCount()) return false;
    out = List(static_cast<int>(i));
  } else {
    return false;
  }
  return true;
}
bool DriveList::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (SameName(n, "Drive")) return setDrive(v.ToText());
  if (SameName(n, "ListIndex")) {
    long long i;
    // Goes through setDrive, so an index is refused for a volume that isn't ready and raises
    // Change just as a path does.
    return v.ToInt(i) && i >= 0 && i < ListCount() && setDrive(volumes_[i].root);
  }
  return false;
}
// Makes the same concrete class, so code that holds only a Control gets another DriveList.
Control* DriveList::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<DriveList>(n, i, c); }

// ------------------------------------------------------------------ FolderList

FolderList::FolderList(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  list_ = new QListWidget(ParentWidget());
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  Attach(list_);
  // Rows run through the ancestors first and the subfolders after them, while index 0 is the first
  // subfolder. With 3 ancestors, row 0 is index -3, row 2 (the open folder) is -1 and row 3 is 0.
  // filling_ keeps the row changes made by Fill from raising Click.
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
    if (Dying() || filling_ || row < 0) return;
    listIndex_ = row < static_cast<int>(ancestors_.size()) ? row - static_cast<int>(ancestors_.size())
                                                           : row - static_cast<int>(ancestors_.size());
    if (Click) Click();
  });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] {
    // The first press of the double click has already made the row current, so listIndex_ names
    // it. List returns a copy, which stays valid while Fill clears the vectors.
    if (!Dying()) setPath(List(listIndex_));
  });
  // This fills the list for the first time, so list_ must exist by now.
  setPath(QDir::currentPath().toStdString());
  list_->show();
}

// Rebuilds the list from path_: the chain of folders from the root down to path_, then its
// subfolders. For "/srv/datos" the rows are "/", "srv" and "datos", indented by 0, 2 and 4 blanks,
// with the subfolders below at 6. The open folder ends up selected, as index -1.
void FolderList::Fill() {
  // Clearing the list and selecting a row emit currentRowChanged. The flag stays up until the
  // selection is set, so the handler ignores them.
  filling_ = true;
  list_->clear();
  ancestors_.clear();
  subfolders_.clear();
  QDir d(Q(path_));
  std::vector<std::string> chain;
  // Climbs towards the root, so chain holds the deepest folder first and is copied in reverse
  // below. A failed cdUp also has to end the loop, or the same folder would be added for ever.
  for (QDir up = d;; ) {
    chain.push_back(S(up.absolutePath()));
    if (up.isRoot() || !up.cdUp()) break;
  }
  ancestors_.assign(chain.rbegin(), chain.rend());
  QFileInfoList subs = d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& fi : subs) subfolders_.push_back(S(fi.absoluteFilePath()));
  int depth = 0;
  for (const std::string& a : ancestors_) {
    // The fileName() of "/" is empty, so the first row shows its full path instead.
    QString text = depth == 0 ? Q(a) : QFileInfo(Q(a)).fileName();
    list_->addItem(QString(depth * 2, ' ') + text);
    ++depth;
  }
  for (const std::string& s : subfolders_) list_->addItem(QString(depth * 2, ' ') + QFileInfo(Q(s)).fileName());
  list_->setCurrentRow(static_cast<int>(ancestors_.size()) - 1);
  listIndex_ = -1;
  filling_ = false;
}

// Returns full paths, not the indented names of the rows. With 3 ancestors, -1 is the open folder
// and -3 the root; -4 works out as position -1 and gives an empty string, like an index past the
// subfolders.
std::string FolderList::List(int i) const {
  if (i >= 0) return i < ListCount() ? subfolders_[i] : std::string();
  int a = static_cast<int>(ancestors_.size()) + i;
  return a >= 0 ? ancestors_[a] : std::string();
}

// Opens an existing folder; anything else returns false and leaves path_ and the list alone. The
// same path again still refills the list but raises no Change. A real change raises it after Fill,
// so the handler sees the new entries.
bool FolderList::setPath(const std::string& p) {
  QFileInfo fi(Q(DrivePathToLocal(p)));
  if (!fi.isDir()) return false;
  std::string path = S(QDir(fi.absoluteFilePath()).absolutePath());
  bool changed = path != path_;
  path_ = path;
  Fill();
  if (changed && !Dying() && Change) Change();
  return true;
}

// Negative indexes reach the ancestors: 3 ancestors and 4 subfolders allow -3 to 3, which are rows
// 0 to 6.
bool FolderList::setListIndex(int i) {
  if (i >= ListCount() || i < -static_cast<int>(ancestors_.size())) return false;
  int row = i >= 0 ? static_cast<int>(ancestors_.size()) + i : static_cast<int>(ancestors_.size()) + i;
  // Qt emits no currentRowChanged for the row that is already current, so Click is raised here.
  // For another row the handler set in the constructor stores the index and raises Click.
  if (row == list_->currentRow()) {
    listIndex_ = i;
    if (!Dying() && Click) Click();
  } else {
    list_->setCurrentRow(row);
  }
  return true;
}

// Reading the folder again puts the selection back on the open folder, index -1, without Click or
// Change.
void FolderList::Refresh() { Fill(); }

// Path and ListIndex can also be written through SetOwn; ListCount and List can only be read.
bool FolderList::HasOwn(std::string_view n) const {
  for (const char* p : {"Path", "ListCount", "List", "ListIndex"})
    if (SameName(n, p)) return true;
  return false;
}
bool FolderList::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  if (SameName(n, "Path")) out = path_;
  else if (SameName(n, "ListCount")) out = ListCount();
  else if (SameName(n, "ListIndex")) out = listIndex_;
  else if (SameName(n, "List")) {
    long long i;
    if (a.empty() || !a[0].ToInt(i)) return false;
    std::string s = List(static_cast<int>(i));
    // Entries are absolute paths and never empty, so an empty string can only mean an index out of
    // range.
    if (s.empty()) return false;
    out = s;
  } else {
    return false;
  }
  return true;
}
bool FolderList::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (SameName(n, "Path")) return setPath(v.ToText());
  if (SameName(n, "ListIndex")) {
    long long i;
    return v.ToInt(i) && setListIndex(static_cast<int>(i));
  }
  return false;
}
Control* FolderList::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<FolderList>(n, i, c); }

// ------------------------------------------------------------------ FileList

FileList::FileList(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  list_ = new QListWidget(ParentWidget());
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  Attach(list_);
  // Unlike in FolderList, row and index are the same number here. A row of -1 clears the index
  // without raising Click.
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
    if (Dying() || filling_) return;
    listIndex_ = row;
    if (row >= 0 && Click) Click();
  });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] {
    if (!Dying() && DblClick) DblClick();
  });
  setPath(QDir::currentPath().toStdString());
  list_->show();
}

// Rebuilds files_ and the rows from path_ and pattern_, one row for each name and in the same
// order, so one index fits both. Nothing is selected afterwards.
void FileList::Fill() {
  filling_ = true;
  list_->clear();
  files_.clear();
  QStringList masks;
  for (const QString& m : Q(pattern_).split(';', Qt::SkipEmptyParts)) {
    const QString t = m.trimmed();
    // To Qt "*.*" asks for a dot in the name, so a file called "README" would be left out; "*"
    // takes it in. A pattern of "*.txt; *.*" becomes the masks "*.txt" and "*".
    if (!t.isEmpty()) masks << (t == "*.*" ? QString("*") : t);
  }
  // A pattern of blanks and semicolons alone leaves no mask, and then all files are shown.
  if (masks.isEmpty()) masks << "*";
  QDir d(Q(path_));
  // Name filters of QDir ignore case unless told otherwise.
  d.setNameFilters(masks);
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    files_.push_back(S(fi.fileName()));
    list_->addItem(fi.fileName());
  }
  listIndex_ = -1;
  list_->setCurrentRow(-1);
  filling_ = false;
}

// Works as FolderList::setPath does, with PathChange as the handler: a path that is no folder
// changes nothing, and the current path again only refills the list, which also clears the
// selection.
bool FileList::setPath(const std::string& p) {
  QFileInfo fi(Q(DrivePathToLocal(p)));
  if (!fi.isDir()) return false;
  std::string path = S(QDir(fi.absoluteFilePath()).absolutePath());
  bool changed = path != path_;
  path_ = path;
  Fill();
  if (changed && !Dying() && PathChange) PathChange();
  return true;
}

// An empty pattern is stored as "*.*", so setting "" over "*.*" counts as no change. The list is
// refilled either way, and PatternChange comes after that.
void FileList::setPattern(const std::string& p) {
  std::string pattern = p.empty() ? std::string("*.*") : p;
  bool changed = pattern != pattern_;
  pattern_ = pattern;
  Fill();
  if (changed && !Dying() && PatternChange) PatternChange();
}

std::string FileList::FileName() const { return List(listIndex_); }

// Selects the first listed file with that name through setListIndex, so Click is raised as for a
// user's choice. It searches the list, not the disk: a file that the pattern leaves out isn't
// found, and the selection stays as it was.
bool FileList::setFileName(const std::string& name) {
  for (int i = 0; i < ListCount(); ++i)
    if (SameName(files_[i], name)) return setListIndex(i);
  return false;
}

std::string FileList::List(int i) const { return i >= 0 && i < ListCount() ? files_[i] : std::string(); }

// An index of -1 is allowed and clears the selection without Click. As in FolderList, choosing the
// current row again has to raise Click by hand.
bool FileList::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) return false;
  if (i == list_->currentRow()) {
    listIndex_ = i;
    if (i >= 0 && !Dying() && Click) Click();
  } else {
    list_->setCurrentRow(i);
  }
  return true;
}

void FileList::Refresh() { Fill(); }

// ListCount and List are read-only; the other names also have a branch in SetOwn.
bool FileList::HasOwn(std::string_view n) const {
  for (const char* p : {"Path", "Pattern", "FileName", "ListCount", "List", "ListIndex"})
    if (SameName(n, p)) return true;
  return false;
}
bool FileList::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  if (SameName(n, "Path")) out = path_;
  else if (SameName(n, "Pattern")) out = pattern_;
  else if (SameName(n, "FileName")) out = FileName();
  else if (SameName(n, "ListCount")) out = ListCount();
  else if (SameName(n, "ListIndex")) out = listIndex_;
  else if (SameName(n, "List")) {
    long long i;
    if (a.empty() || !a[0].ToInt(i) || i < 0 || i >= ListCount()) return false;
    out = List(static_cast<int>(i));
  } else {
    return false;
  }
  return true;
}
bool FileList::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (SameName(n, "Path")) return setPath(v.ToText());
  // setPattern returns nothing and refuses no text, so the comma supplies the true.
  if (SameName(n, "Pattern")) return setPattern(v.ToText()), true;
  if (SameName(n, "FileName")) return setFileName(v.ToText());
  if (SameName(n, "ListIndex")) {
    long long i;
    return v.ToInt(i) && setListIndex(static_cast<int>(i));
  }
  return false;
}
Control* FileList::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<FileList>(n, i, c); }

// ------------------------------------------------------------------ the dialogs' own texts

namespace {

// Asked anew for each text, so a change of language shows the next time Qt asks. Any other code
// than this one gets Spanish.
bool Basque() { return PlatformLanguage() == "E"; }

// What Qt's file and folder dialogs show, as Qt asks for it (context and source text): Basque,
// which Qt has no translation for, and Spanish where its Spanish translation has none (nullptr:
// Qt's Spanish stands). Key names of shortcuts are no texts and are not given.
struct DialogText {
  // context and source form the key and must match Qt's strings to the letter, with '&' and line
  // breaks: "&Open" and "Open" are two entries.
  const char* context;
  const char* source;
  const char* spanish;
  const char* basque;
};

// Each row has a Basque text; few have a Spanish one. A translation has to keep marks such as %1,
// which Qt replaces afterwards.
const DialogText kDialogTexts[] = {
    {"QFileDialog", "Look in:", nullptr, "Begiratu hemen:"},
    {"QFileDialog", "File &name:", nullptr, "Fitxategiaren &izena:"},
    {"QFileDialog", "Directory:", nullptr, "Karpeta:"},
    {"QFileDialog", "Files of type:", nullptr, "Fitxategi mota:"},
    {"QFileDialog", "&Open", nullptr, "&Ireki"},
    {"QFileDialog", "&Choose", nullptr, "&Hautatu"},
    {"QFileDialog", "&Save", nullptr, "&Gorde"},
    {"QFileDialog", "Open", nullptr, "Ireki"},
    {"QFileDialog", "Save As", nullptr, "Gorde honela"},
    {"QFileDialog", "Find Directory", nullptr, "Bilatu karpeta"},
    {"QFileDialog", "Back", nullptr, "Atzera"},
    {"QFileDialog", "Go back", nullptr, "Joan atzera"},
    {"QFileDialog", "Forward", nullptr, "Aurrera"},
    {"QFileDialog", "Go forward", nullptr, "Joan aurrera"},
    {"QFileDialog", "Parent Directory", nullptr, "Goiko karpeta"},
    {"QFileDialog", "Go to the parent directory", nullptr, "Joan goiko karpetara"},
    {"QFileDialog", "Create New Folder", nullptr, "Sortu karpeta berria"},
    {"QFileDialog", "Create a New Folder", nullptr, "Sortu karpeta berri bat"},
    {"QFileDialog", "List View", nullptr, "Zerrenda-ikuspegia"},
    {"QFileDialog", "Change to list view mode", nullptr, "Aldatu zerrenda-ikuspegira"},
    {"QFileDialog", "Detail View", nullptr, "Xehetasun-ikuspegia"},
    {"QFileDialog", "Change to detail view mode", nullptr, "Aldatu xehetasun-ikuspegira"},
    {"QFileDialog", "Sidebar", nullptr, "Alboko barra"},
    {"QFileDialog", "List of places and bookmarks", nullptr, "Lekuen eta laster-marken zerrenda"},
    {"QFileDialog", "Files", nullptr, "Fitxategiak"},
    {"QFileDialog", "Directories", nullptr, "Karpetak"},
    {"QFileDialog", "All Files (*)", nullptr, "Fitxategi guztiak (*)"},
    {"QFileDialog", "All files (*)", nullptr, "Fitxategi guztiak (*)"},
    {"QFileDialog", "Show ", nullptr, "Erakutsi: "},
    {"QFileDialog", "&Rename", nullptr, "&Aldatu izena"},
    {"QFileDialog", "&Delete", nullptr, "&Ezabatu"},
    {"QFileDialog", "Show &hidden files", nullptr, "Erakutsi fitxategi &ezkutuak"},
    {"QFileDialog", "&New Folder", nullptr, "Karpeta &berria"},
    {"QFileDialog", "New Folder", nullptr, "Karpeta berria"},
    {"QFileDialog", "Recent Places", nullptr, "Azken lekuak"},
    {"QFileDialog", "Could not delete directory.", nullptr, "Ezin izan da karpeta ezabatu."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?", nullptr,
     "'%1' idazketaren aurka babestuta dago.\nHala ere ezabatu nahi duzu?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", nullptr, "Ziur zaude '%1' ezabatu nahi duzula?"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", nullptr, "%1 badago jada.\nOrdeztu nahi duzu?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.", nullptr,
     "%1\nEz da fitxategia aurkitu.\nEgiaztatu fitxategiaren izena ondo eman dela."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.", nullptr,
     "%1\nEz da karpeta aurkitu.\nEgiaztatu karpetaren izena ondo eman dela."},
    {"QFileSystemModel", "Name", nullptr, "Izena"},
    {"QFileSystemModel", "Size", nullptr, "Tamaina"},
    {"QFileSystemModel", "Type", nullptr, "Mota"},
    {"QFileSystemModel", "Kind", nullptr, "Mota"},
    {"QFileSystemModel", "Date Modified", nullptr, "Aldatze-data"},
    {"QFileSystemModel", "Computer", nullptr, "Ordenagailua"},
    {"QFileSystemModel", "My Computer", nullptr, "Ordenagailua"},
    {"QFileSystemModel", "Invalid filename", nullptr, "Fitxategi-izen baliogabea"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     nullptr, "<b>Ezin da \"%1\" izena erabili.</b><p>Erabili beste izen bat, karaktere gutxiagorekin edo puntuazio-markarik gabe."},
    {"QAbstractFileIconProvider", "Folder", "Carpeta", "Karpeta"},
    {"QAbstractFileIconProvider", "Drive", "Unidad", "Unitatea"},
    {"QAbstractFileIconProvider", "File", "Archivo", "Fitxategia"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido", "Ezezaguna"},
    {"QSideBar", "Remove", nullptr, "Kendu"},
    {"QPlatformTheme", "OK", nullptr, "Onartu"},
    {"QPlatformTheme", "Cancel", nullptr, "Utzi"},
    {"QPlatformTheme", "Open", nullptr, "Ireki"},
    {"QPlatformTheme", "Save", nullptr, "Gorde"},
    {"QPlatformTheme", "Close", nullptr, "Itxi"},
    {"QPlatformTheme", "&Yes", nullptr, "&Bai"},
    {"QPlatformTheme", "&No", nullptr, "&Ez"},
    {"QPlatformTheme", "Yes to &All", nullptr, "Bai &denei"},
    {"QPlatformTheme", "N&o to All", nullptr, "E&z inori"},
    {"QLineEdit", "&Undo", nullptr, "&Desegin"},
    {"QLineEdit", "&Redo", nullptr, "&Berregin"},
    {"QLineEdit", "Cu&t", nullptr, "&Ebaki"},
    {"QLineEdit", "&Copy", nullptr, "&Kopiatu"},
    {"QLineEdit", "&Paste", nullptr, "&Itsatsi"},
    {"QLineEdit", "Delete", nullptr, "Ezabatu"},
    {"QLineEdit", "Select All", nullptr, "Hautatu dena"},
    {"QScrollBar", "Scroll here", nullptr, "Korritu hona"},
    {"QScrollBar", "Left edge", nullptr, "Ezkerreko ertza"},
    {"QScrollBar", "Top", nullptr, "Goia"},
    {"QScrollBar", "Right edge", nullptr, "Eskuineko ertza"},
    {"QScrollBar", "Bottom", nullptr, "Behea"},
    {"QScrollBar", "Page left", nullptr, "Orria ezkerrera"},
    {"QScrollBar", "Page up", nullptr, "Orria gora"},
    {"QScrollBar", "Page right", nullptr, "Orria eskuinera"},
    {"QScrollBar", "Page down", nullptr, "Orria behera"},
    {"QScrollBar", "Scroll left", nullptr, "Korritu ezkerrera"},
    {"QScrollBar", "Scroll up", nullptr, "Korritu gora"},
    {"QScrollBar", "Scroll right", nullptr, "Korritu eskuinera"},
    {"QScrollBar", "Scroll down", nullptr, "Korritu behera"},
};

// Answers Qt's text lookups from kDialogTexts without loading a translation file. Qt asks its
// translators from the last installed to the first and takes the first result that isn't null, so
// a null QString from here hands the text on to those installed earlier.
class DialogTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (!context || !source) return {};
    const bool basque = Basque();
    for (const DialogText& t : kDialogTexts)
      if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0) {
        // In Spanish "Folder" gives "Carpeta", while "Look in:" has nullptr and so passes to the
        // next translator.
        const char* text = basque ? t.basque : t.spanish;
        return text ? QString::fromUtf8(text) : QString();
      }
    return {};
  }
  // The base class counts as empty when no file is loaded, and installTranslator then returns
  // false. InstallDialogTranslator would take that for a failure and add another translator at its
  // next call.
  bool isEmpty() const override { return false; }
};

// The columns of the dialogs' file lists in the program's language, whatever the machine's
// locale: the kind of each entry, its size, and its date as the system writes dates
// (dd/mm/yyyy), with no month names.
class DialogColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Titles columns 0 to 3 without asking the source model. Prepare also calls it for column 3, to
  // measure the title.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return QIdentityProxyModel::headerData(section, o, role);
    const bool eu = Basque();
    switch (section) {
      case 0: return QString::fromUtf8(eu ? "Izena" : "Nombre");
      case 1: return QString::fromUtf8(eu ? "Tamaina" : "Tamaño");
      case 2: return QString::fromUtf8(eu ? "Mota" : "Tipo");
      case 3: return QString::fromUtf8(eu ? "Aldatze-data" : "Fecha de modificación");
      default: return QIdentityProxyModel::headerData(section, o, role);
    }
  }

  // Replaces only the display text of columns 1 to 3; names, icons and other roles come from the
  // source model. Sorting isn't affected: the proxy passes it on to QFileSystemModel, which
  // compares real sizes and times, not these texts.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.column() < 1 || index.column() > 3)
      return QIdentityProxyModel::data(index, role);
    auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!fs) return QIdentityProxyModel::data(index, role);
    // fileInfo needs an index that belongs to QFileSystemModel, not one of this proxy.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = fs->fileInfo(source);
    const bool eu = Basque();
    if (index.column() == 1) return info.isDir() ? QString() : Size(info.size(), eu);
    if (index.column() == 3) {
      const QDateTime t = info.lastModified();
      return t.isValid() ? t.toString("dd/MM/yyyy HH:mm") : QString();
    }
    // A folder without a parent in the model is a top entry and is shown as a drive, even if it
    // isn't the root.
    if (info.isRoot() || (info.isDir() && !source.parent().isValid()))
      return QString::fromUtf8(eu ? "Unitatea" : "Unidad");
    if (info.isDir()) return QString::fromUtf8(eu ? "Karpeta" : "Carpeta");
    // Only the part after the last dot counts: "copia.tar.gz" shows as "Archivo GZ" or "GZ
    // fitxategia".
    const QString suffix = info.suffix().toUpper();
    if (suffix.isEmpty()) return QString::fromUtf8(eu ? "Fitxategia" : "Archivo");
    return eu ? suffix + QString::fromUtf8(" fitxategia") : QString::fromUtf8("Archivo ") + suffix;
  }

 private:
  // "512 bytes", "1,5 KB": one decimal with a comma, as the system writes numbers.
  static QString Size(qint64 bytes, bool eu) {
    if (bytes < 1024) return QString::number(bytes) + QString::fromUtf8(eu ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    // 1536 bytes give 1.5 and so "1,5 KB"; 5242880 give 5120, then 5 after one step, so "5,0 MB".
    // The loop stops at u = 3, the last unit, so larger sizes stay in TB, as in "2048,0 TB".
    double v = static_cast<double>(bytes) / 1024.0;
    int u = 0;
    while (v >= 1024.0 && u < 3) v /= 1024.0, ++u;
    return QString::number(v, 'f', 1).replace('.', ',') + " " + units[u];
  }
};

// The dialog as the layer shows it: Qt's own widgets (a desktop's native dialog would speak the
// desktop's language, not the program's), its columns in the program's language.
void Prepare(QFileDialog& dlg) {
  // This has to come first: a native dialog has no Qt widgets that could use the proxy model or be
  // found by the lookups below.
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  // The dialog is the parent and deletes the model with itself.
  auto* columns = new DialogColumns(&dlg);
  dlg.setProxyModel(columns);
  // The date column as wide as its title and a date: neither is cut short.
  if (auto* tree = dlg.findChild<QTreeView*>("treeView")) {
    const QFontMetrics fm(tree->header()->font());
    const int title = fm.horizontalAdvance(columns->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString());
    // The sample has the shape of the "dd/MM/yyyy HH:mm" text that DialogColumns gives; a change
    // of that format needs a change here.
    const int date = QFontMetrics(tree->font()).horizontalAdvance("00/00/0000 00:00");
    // If the wider text takes 120 pixels and an average character 7, the column gets 120 + 21 + 16
    // = 157.
    tree->header()->resizeSection(3, std::max(title, date) + 3 * fm.averageCharWidth() + 16);
    // The name takes what the other columns leave: the list reads without scrolling sideways.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // The places beside the list wide enough for a folder's name.
  if (auto* split = dlg.findChild<QSplitter*>("splitter"))
    split->setSizes({QFontMetrics(split->font()).averageCharWidth() * 20, 100000});
}

}  // namespace

// Installs the translator once. Before there is an application it returns false and remembers
// nothing, so a later call can still succeed. The application is the translator's parent and
// deletes it.
bool InstallDialogTranslator() {
  static bool installed = false;
  if (installed) return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  installed = QCoreApplication::installTranslator(new DialogTranslator(app));
  return installed;
}

// ------------------------------------------------------------------ CommonDialog

bool CommonDialog::ShowOpen() { return Show(false); }
bool CommonDialog::ShowSave() { return Show(true); }
bool CommonDialog::ShowFolder() { return Show(false, true); }

// Runs the dialog and returns true only if a name was chosen. A current ScriptedDialogs answers in
// place of Qt; without one, a true result from ReportUnscripted ends the call like a cancel.
// DefaultExt is used only by the real file dialog, and only there can FilterIndex change.
bool CommonDialog::Show(bool save, bool folder) {
  std::optional<std::string> chosen;
  if (ScriptedDialogs* d = CurrentDialogs()) {
    chosen = d->answerFile({save, DialogTitle, FileName, Filter, InitDir, FilterIndex, folder});
  } else if (ReportUnscripted(std::string(folder ? "folder" : save ? "save file" : "open file") + " dialog \"" +
                              DialogTitle + "\": " + FileName)) {
    return false;
  } else if (folder) {
    // QFileDialog asks for its texts while it is being built, so this call comes before the
    // constructor.
    LoadPlatformTranslations();
    QFileDialog dlg(nullptr, Q(DialogTitle), Q(DrivePathToLocal(InitDir)));
    Prepare(dlg);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) chosen = S(dlg.selectedFiles().first());
  } else {
    // Qt keeps each filter with its blanks simplified and matches the one to select against
    // that form, so the filters are given in it; a description that already shows its
    // patterns ("Todos los archivos (*.*)") is not given them twice.
    QStringList filters;
    QStringList parts = Q(Filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      QString patterns = parts[i + 1];
      patterns.replace(';', ' ');
      patterns = patterns.simplified();
      QString label = parts[i].simplified();
      QString shown = "(" + patterns + ")";
      filters << (label.endsWith(shown, Qt::CaseInsensitive) ? label : (label + " " + shown).simplified());
    }
    // FilterIndex counts from 1, so 2 picks filters[1]. Outside the range selected stays empty and
    // the choice is left to Qt.
    QString selected = FilterIndex >= 1 && FilterIndex <= filters.size() ? filters[FilterIndex - 1] : QString();
    QString start = Q(DrivePathToLocal(FileName));
    // A relative name is placed in InitDir: "a.txt" with "C:\Datos" gives "/Datos/a.txt". A
    // FileName with a full path ignores InitDir.
    if (!InitDir.empty() && QFileInfo(start).isRelative()) start = QDir(Q(DrivePathToLocal(InitDir))).filePath(start);
    LoadPlatformTranslations();
    QFileDialog dlg(nullptr, Q(DialogTitle), QString(), filters.join(";;"));
    Prepare(dlg);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!DefaultExt.empty()) dlg.setDefaultSuffix(Q(DefaultExt));
    // No name to propose: the dialog opens in the folder it was given.
    if (FileName.empty()) {
      if (!InitDir.empty()) dlg.setDirectory(Q(DrivePathToLocal(InitDir)));
    } else if (!start.isEmpty()) {
      dlg.selectFile(start);
    }
    if (!selected.isEmpty()) dlg.selectNameFilter(selected);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
      chosen = S(dlg.selectedFiles().first());
      // Finds the filter the user left selected by its text, which works because the labels are
      // already in Qt's simplified form. Position 1 is stored as FilterIndex 2, and a text that
      // isn't in the list leaves FilterIndex alone.
      int idx = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
      if (idx >= 0) FilterIndex = idx + 1;
    }
  }
  // A cancel, a scripted nullopt and a scripted empty string all end here, with FileName and
  // FileTitle as they were.
  if (!chosen || chosen->empty()) return false;
  FileName = *chosen;
  FileTitle = S(QFileInfo(Q(*chosen)).fileName());
  return true;
}

}  // namespace relva::forms
