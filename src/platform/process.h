// The process and the class library's application object: the single-instance mutex, the
// program's folder, and the settings that belong to the whole application.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quib {

class Process {
 public:
  virtual ~Process() = default;
  // Opens the named mutex; true when it exists (the handle is closed again at once).
  virtual bool MutexExists(std::string_view name) = 0;
  // Creates the named mutex, not owned, and keeps its handle. False when another instance made
  // it first (a start at the same moment); any other failure is silent.
  virtual bool CreateNamedMutex(std::string_view name) = 0;
  virtual void ReleaseMutex() = 0;
  virtual std::string ProgramFolder() = 0;  // with its final path separator
  virtual void SetApplicationTitle(std::string_view title) = 0;
  virtual void HideTaskbarButton() = 0;
  virtual void SetHintHidePause(std::uint32_t ms) = 0;
  virtual void SetShowHints(bool on) = 0;
};

}  // namespace quib
