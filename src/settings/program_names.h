// EXCLUDEPROGRAMS and a command's PROGRAMS: executable file names separated by ";". The
// engine, the check and the settings program read the lists the same way here.
#pragma once

#include <string>
#include <string_view>

namespace quib {

std::string_view WithoutBlanks(std::string_view s);

// Each name of the list in order, without the blanks around it; empty names are skipped. ";"
// and blanks are never the trail byte of a double-byte character, so a plain search finds only
// real separators.
template <typename Each>
void ForEachProgramName(std::string_view list, Each&& each) {
  while (true) {
    const std::size_t end = list.find(';');
    if (std::string_view name = WithoutBlanks(list.substr(0, end)); !name.empty()) each(name);
    if (end == std::string_view::npos) return;
    list.remove_prefix(end + 1);
  }
}

// Whether the list holds a name at all: blanks and ";" alone name nothing.
bool NamesAnyProgram(std::string_view list);

// Whether the list names the program, comparing ASCII letters without regard to case.
bool NamesProgram(std::string_view list, std::string_view program);

// This system's three programs, as a list: no user's program.
inline constexpr std::string_view OwnPrograms = "Quib.exe;QuibIni.exe;QuibPal.exe";

// The list with the program added at its end, unless it names it already.
std::string WithProgram(std::string_view list, std::string_view program);

// A file name has at most 255 characters.
inline constexpr std::size_t ProgramNameCharacters = 255;

// What keeps a name from ever naming a running program: a path (the list holds file names), a
// character no file name holds, more characters than a file name has, or no extension.
enum class ProgramNameFault { None, Path, BadCharacter, TooLong, NoExtension };
ProgramNameFault FaultOf(std::string_view name);

}  // namespace quib
