#include "platform/win32/key_names.h"

#include <windows.h>

namespace quib::win32 {

// GetKeyNameText takes the scan code in bits 16 to 23 of its lParam.
std::string LayoutKeyName(std::uint8_t vk) {
  UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  char name[256] = {};
  int length = GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name);
  return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace quib::win32
