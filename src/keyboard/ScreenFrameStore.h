// CScreenFrameStore: the files of the keyboard screen's two animation slots. Each slot is a frame
// list ("ScreenFrame1.json", "ScreenFrame2.json": {"Frame": [{"FrameName": ...}, ...]}) and one
// JSON file per frame, in the device's data folder, seeded from the program's default folder.
// The store reads and writes those files only; the keyboard page keeps the frames on screen.
//
// Frame names are accepted only in the form this program writes them (the slot's prefix and a
// decimal number), so a list cannot make the store read, write or delete any other file.
// Frame files are written whole and atomically. Saves of every frame run on worker threads
// that the store joins before the next save, an upload reads the files, and at destruction.
// Without a user folder (no data folder could be made) the store reads and writes nothing.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "keyboard/ScreenFrame.h"
#include "uikit/UIString.h"

class CScreenFrameStore {
 public:
  static constexpr int kSlotCount = 2;
  // The number of save workers for a slot of more than kMaxSaveWorkers frames.
  static constexpr int kMaxSaveWorkers = 5;

  // userDir and defaultDir end with a separator.
  CScreenFrameStore(CDuiString userDir, CDuiString defaultDir);
  ~CScreenFrameStore();
  CScreenFrameStore(const CScreenFrameStore&) = delete;
  CScreenFrameStore& operator=(const CScreenFrameStore&) = delete;

  static CDuiString ListFileName(int slot);
  static std::string FramePrefix(int slot);
  static std::string FrameName(int slot, int index);
  static bool IsFrameName(int slot, const std::string& name);
  // The index ranges [first, last] each save worker writes for count frames.
  static std::vector<std::pair<int, int>> SaveRanges(int count);

  struct ListedNames {
    bool hasFrameMember = false;
    std::vector<std::string> names;  // the accepted names, in playing order
  };
  // The slot's list in the user folder.
  ListedNames ReadList(int slot);
  // What the slot counts for the other slot's budget: the entries of its "Frame" array, or 1 when
  // its list has no "Frame" member (also when it is missing or unreadable).
  int BudgetCount(int slot);

  // Loads a slot: the list and frame files from the user folder, falling back to the defaults,
  // which are then copied to the user folder. A frame readable from neither is left out; a list
  // without frames gives one blank frame.
  std::vector<ScreenFrame> LoadSlot(int slot);

  // Writes the frame at index: the file the list names at that position, or a new list entry
  // when index is past the list's end. Returns the name written, empty on failure.
  std::string SaveFrame(int slot, int index, const ScreenFrame& frame);
  // Rewrites the list as the slot's prefix and 0 .. n-1 and every frame file from the copies, on
  // worker threads; the listed files of before are removed first.
  void SaveAllFrames(int slot, std::vector<ScreenFrame> frames);
  // Waits for the save workers started before.
  void WaitForSaves();
  // Removes the listed frame at index from the list and its file. False when the list has no
  // such entry.
  bool DeleteFrame(int slot, int index);
  // Removes every listed frame file and writes one blank frame as the slot's only frame.
  void DeleteAllFrames(int slot);
  // The saved frame documents of a slot in list order (null documents for unreadable files).
  std::vector<Json::Value> SavedFrameDocuments(int slot);

  const CDuiString& UserDir() const { return m_userDir; }

 private:
  CDuiString UserPath(const std::string& name) const;
  CDuiString DefaultPath(const std::string& name) const;
  Json::Value ReadListDocument(int slot);
  bool WriteList(int slot, const std::vector<std::string>& names);
  void RemoveFile(const std::string& name);

  CDuiString m_userDir;
  CDuiString m_defaultDir;
  std::mutex m_saversLock;
  std::vector<std::thread> m_savers;
};
