#pragma once

#include <string>
#include <vector>

#include "relva/forms/control.h"
#include "relva_export.h"

class QListWidget;
class QComboBox;

namespace relva::forms {

// The drives of the machine: on Linux the mounted volumes that hold files, the root "/" first.
// An entry is the volume's folder, followed by its label in brackets when it has one.
// "C:" (any letter, with or without a path) names the root volume.
class RELVA_EXPORT DriveList : public Control {
 public:
  DriveList(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "DriveListBox"; }
  std::string DefaultProperty() const override { return "Drive"; }
  std::string Drive() const;  // the entry shown
  std::string DrivePath() const;  // its folder
  // Selects the volume that holds the path; false (and no change) when there is none or it is
  // not ready. A change runs Change.
  bool setDrive(const std::string& path);
  int ListCount() const;
  std::string List(int index) const;
  std::string ListPath(int index) const;  // the folder of an entry, without its label
  int ListIndex() const;
  void Refresh();  // reads the mounted volumes again
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  struct Volume {
    std::string root, label;
  };
  std::vector<Volume> volumes_;
  int current_ = -1;
  QComboBox* combo_;
};

// A folder and its neighbourhood, as the folder list shows it: List(-1) is the open folder,
// List(-2) its parent and so on up to the root; List(0) .. List(ListCount - 1) are its
// subfolders (full paths, hidden ones left out, in order without regard to case).
class RELVA_EXPORT FolderList : public Control {
 public:
  FolderList(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "DirListBox"; }
  std::string DefaultProperty() const override { return "Path"; }
  const std::string& Path() const { return path_; }
  // Opens a folder ("C:\..." names the same folder under the root); false when it is not one.
  // A change runs Change.
  bool setPath(const std::string& path);
  int ListCount() const { return static_cast<int>(subfolders_.size()); }
  std::string List(int index) const;  // "" outside the list
  int ListIndex() const { return listIndex_; }
  bool setListIndex(int index);  // runs Click, as a click on the entry does
  void Refresh();
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void Fill();
  QListWidget* list_;
  std::string path_;
  std::vector<std::string> ancestors_;  // root first, the open folder last
  std::vector<std::string> subfolders_;
  int listIndex_ = -1;
  bool filling_ = false;
};

// The files of a folder that match a pattern, as the file list shows them: names without their
// folder, hidden ones left out, in order without regard to case. The pattern is one or more masks
// separated by ";" ("*.QRM;*.BAK"), "*" any run of characters and "?" one, compared without
// regard to case, as the platform's file names were; "*.*" and "*" take every file.
class RELVA_EXPORT FileList : public Control {
 public:
  FileList(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "FileListBox"; }
  std::string DefaultProperty() const override { return "FileName"; }
  const std::string& Path() const { return path_; }
  // Lists another folder ("C:\..." names the same folder under the root); false (and no change)
  // when it is not one. A change runs PathChange.
  bool setPath(const std::string& path);
  const std::string& Pattern() const { return pattern_; }
  // Lists the files of the new pattern; a change runs PatternChange. An empty pattern is "*.*".
  void setPattern(const std::string& pattern);
  // The selected file's name ("" when none is selected).
  std::string FileName() const;
  // Selects the file of that name (compared without regard to case), as a click would; false
  // when the list has none.
  bool setFileName(const std::string& name);
  int ListCount() const { return static_cast<int>(files_.size()); }
  std::string List(int index) const;  // "" outside 0 .. ListCount - 1
  int ListIndex() const { return listIndex_; }
  bool setListIndex(int index);  // -1 clears the selection; a selection runs Click
  void Refresh();  // reads the folder again
  std::function<void()> PathChange, PatternChange;
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void Fill();
  QListWidget* list_;
  std::string path_, pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
  bool filling_ = false;
};

// A Windows path "C:\dir\file" means "/dir/file"; other paths stay as they are.
RELVA_EXPORT std::string DrivePathToLocal(const std::string& path);

// The common open and save dialog. Filter as the platform writes it:
// "Description|*.ext;*.ext2|Description 2|*.*"; FilterIndex counts from 1.
class RELVA_EXPORT CommonDialog {
 public:
  std::string DialogTitle;
  std::string FileName;   // preset, and the chosen file after a successful Show
  std::string FileTitle;  // the chosen file's name without its folder
  std::string Filter;
  int FilterIndex = 1;
  std::string InitDir;
  std::string DefaultExt;
  long Flags = 0;
  // False when the user cancelled (the platform's cancel error, swallowed).
  bool ShowOpen();
  bool ShowSave();
  // Chooses an existing folder (FileName: the folder), starting at InitDir.
  bool ShowFolder();

 private:
  bool Show(bool save, bool folder = false);
};

}  // namespace relva::forms
