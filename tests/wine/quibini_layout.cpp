// QuibIni.exe's pages as a user sees them at 96, 144 and 192 dpi, at the size it opens at and
// at its smallest: no visible control lies over another or outside the window, every labelled
// control has an access key and no two on a page share one, and Tab walks each page top to
// bottom and left to right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "editor/access_keys.h"
#include "editor/win32/control_ids.h"
#include "settings_program.h"

// After driver.h, which brings <windows.h>.
#include <commctrl.h>

namespace quib::wine {
namespace {

using namespace quib::editor::win32;

// A visible child of the window, in the order of the window's children (the Tab order).
struct Child {
  HWND window;
  RECT rect;  // in the window's client coordinates
  std::wstring kind, text;
  LONG style;

  bool Is(const wchar_t* name) const { return lstrcmpiW(kind.c_str(), name) == 0; }
  // A group box or an etched frame: drawn around the controls it holds.
  bool Frame() const {
    return (Is(L"Button") && (style & BS_TYPEMASK) == BS_GROUPBOX) ||
           (Is(L"Static") && (style & SS_TYPEMASK) == SS_ETCHEDFRAME);
  }
  // A static that shows a text of its own rather than a picture or a frame.
  bool Label() const {
    const LONG type = style & SS_TYPEMASK;
    return Is(L"Static") && !text.empty() && type != SS_OWNERDRAW && type != SS_ETCHEDFRAME;
  }
  bool Field() const {
    return (style & WS_TABSTOP) &&
           (Is(L"Edit") || Is(L"ComboBox") || Is(L"msctls_hotkey32") || Is(WC_LISTVIEWW));
  }
  // A push button or a check box with a word on it; the digits of a row of cells are not.
  bool WordButton() const {
    return Is(L"Button") && !Frame() && !(text.size() == 1 && iswdigit(text[0]));
  }
  std::string Name() const {
    return Utf8(kind) + " " + std::to_string(GetDlgCtrlID(window)) + " \"" + Utf8(text) + "\" (" +
           std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
  }
};

std::vector<Child> VisibleChildren(HWND window) {
  std::vector<Child> children;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    Child child{c, {}, {}, {}, GetWindowLongW(c, GWL_STYLE)};
    GetWindowRect(c, &child.rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&child.rect), 2);
    wchar_t kind[64] = {};
    GetClassNameW(c, kind, 64);
    child.kind = kind;
    child.text = Wide(SettingsProgram::Text(c));
    children.push_back(std::move(child));
  }
  return children;
}

// Every pair of controls that overlap, but a frame round what it holds.
std::vector<std::string> Overlaps(const std::vector<Child>& children, const RECT& client) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Child& a = children[i];
    if (!Inside(a.rect, client)) found.push_back(a.Name() + " lies outside the window");
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      const Child& b = children[j];
      RECT both;
      if (!IntersectRect(&both, &a.rect, &b.rect)) continue;
      if ((a.Frame() && Inside(b.rect, a.rect)) || (b.Frame() && Inside(a.rect, b.rect))) continue;
      found.push_back(a.Name() + " overlaps " + b.Name());
    }
  }
  return found;
}

// Labels and buttons without an access key, and keys claimed twice.
std::vector<std::string> AccessKeyFaults(const std::vector<Child>& children) {
  std::vector<std::string> found;
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Child& c = children[i];
    const bool labels = c.Label() && i + 1 < children.size() && children[i + 1].Field();
    if ((labels || c.WordButton()) && c.text.find(L'&') == std::wstring::npos)
      found.push_back(c.Name() + " has no access key");
    if (c.Label() && (c.style & SS_NOPREFIX)) continue;  // its & is shown, not a key
    texts.emplace_back(c.text.begin(), c.text.end());
  }
  for (char16_t key : editor::DuplicateAccessKeys(texts)) {
    std::string claims;
    for (const std::u16string& text : texts) {
      if (editor::AccessKeyOf(text) == key)
        claims += " \"" + Utf8({text.begin(), text.end()}) + "\"";
    }
    found.push_back("Alt+" + Utf8(std::wstring(1, key)) + " belongs to" + claims);
  }
  return found;
}

// Steps of Tab that go back up in the same column, or leftwards along a row.
std::vector<std::string> TabOrderFaults(const std::vector<Child>& children) {
  std::vector<const Child*> stops;
  for (const Child& c : children) {
    if ((c.style & WS_TABSTOP) && IsWindowEnabled(c.window)) stops.push_back(&c);
  }
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const RECT &a = stops[i]->rect, &b = stops[i + 1]->rect;
    const bool sameRow = b.top < a.bottom && a.top < b.bottom;
    const bool upward = !sameRow && b.top < a.top && b.left < a.right;
    const bool leftward = sameRow && b.left < a.left;
    if (upward || leftward)
      found.push_back("Tab goes from " + stops[i]->Name() + " to " + stops[i + 1]->Name());
  }
  return found;
}

const std::string kFile =
    "[SYSTEM]\r\nEXCLUDEPROGRAMS=game.exe\r\n"
    "[CMD0]\r\nDISCRIPTION=メモ帳\r\nCMDLINE=notepad.exe\r\nACTCODE=lr\r\nHOTKEY=Ctrl+F9\r\n"
    "PROGRAMS=explorer.exe\r\n"
    "[CMD1]\r\nDISCRIPTION=電卓\r\nCMDLINE=calc.exe\r\nACTCODE=rl\r\n";

TEST(QuibIniLayout, NoControlOverlapsAnotherAndEachPageHasItsOwnAccessKeysInReadingOrder) {
  Installation at("QuibIniLayout");
  at.InstallSettingsProgram();
  at.WriteSettings(kFile);
  struct Page {
    const char* name;
    int control;          // visible only while the page shows
    bool typing = false;  // the command page with the selected command typing keys
  };
  const Page pages[] = {{"commands", IdList},
                        {"typing", IdList, true},
                        {"options", IdRegionPicture},
                        {"keys", IdKeyList}};
  for (DWORD dpi : {96, 144, 192}) {
    ScreenDpi screen(dpi);
    SettingsProgram editor(at, "", false);
    HWND window = editor.window();
    ASSERT_NE(window, nullptr);
    for (const char* size : {"opening", "smallest"}) {
      if (size == std::string("smallest")) {
        SetWindowPos(window, nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOMOVE);
        Sleep(300);
      }
      for (const Page& page : pages) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi, " + size + " size, " + page.name + " page");
        ASSERT_TRUE(BringToFront(window));
        if (!IsWindowVisible(editor.control(page.control))) {
          Press({VK_CONTROL}, VK_TAB);
          ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(page.control)) != 0; }));
        }
        if (page.typing) {
          editor.Click(IdSendsKeys);
          ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdSendkeys)) != 0; }));
        }
        Sleep(200);
        RECT client;
        GetClientRect(window, &client);
        const std::vector<Child> children = VisibleChildren(window);
        for (const std::string& fault : Overlaps(children, client)) ADD_FAILURE() << fault;
        for (const std::string& fault : AccessKeyFaults(children)) ADD_FAILURE() << fault;
        for (const std::string& fault : TabOrderFaults(children)) ADD_FAILURE() << fault;
        if (dpi != 192) {
          Screenshot("quibini-layout-" + std::to_string(dpi) + "-" + size + "-" + page.name);
        }
        if (page.typing) {
          editor.Click(IdStartsProgram);
          ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdCmdline)) != 0; }));
        }
      }
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(5000ms), 0);
  }
}

// Points of the window's own background, a grid apart within the area (screen coordinates),
// that no visible control covers or comes near; inside a frame, only its lines and its title
// are the frame's.
std::vector<POINT> BarePoints(HWND window, const RECT& area) {
  constexpr int kStep = 12, kMargin = 4, kTitle = 28;
  const std::vector<Child> children = VisibleChildren(window);
  std::vector<POINT> bare;
  for (LONG y = area.top + kMargin; y < area.bottom - kMargin; y += kStep) {
    for (LONG x = area.left + kMargin; x < area.right - kMargin; x += kStep) {
      POINT at{x, y};
      ScreenToClient(window, &at);
      bool covered = false;
      for (const Child& c : children) {
        RECT around = c.rect, inside = c.rect;
        InflateRect(&around, kMargin, kMargin);
        InflateRect(&inside, -kMargin, -kMargin);
        inside.top += kTitle;
        covered = covered || (PtInRect(&around, at) && !(c.Frame() && PtInRect(&inside, at)));
      }
      if (!covered) bare.push_back({x, y});
    }
  }
  return bare;
}

// The points of the area where the screen shows something other than the window's background.
std::vector<std::string> Leftovers(HWND window, const RECT& area, const std::string& name) {
  Screenshot shot(name);
  std::vector<std::string> found;
  if (!shot.taken()) return {"no screenshot " + name};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (POINT p : BarePoints(window, area)) {
    const COLORREF colour = shot.At(p.x, p.y);
    if (colour != face && colour != CLR_INVALID) {
      found.push_back(name + ": " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
  }
  return found;
}

// A page change and a resize leave nothing of the controls that were there before.
TEST(QuibIniLayout, NothingOfAnotherPageOrPlaceStaysOnScreen) {
  Installation at("QuibIniLeftovers");
  at.InstallSettingsProgram();
  at.WriteSettings(kFile);
  for (DWORD dpi : {96, 144}) {
    ScreenDpi screen(dpi);
    SettingsProgram editor(at, "", false);
    HWND window = editor.window();
    ASSERT_TRUE(BringToFront(window));
    Press({VK_CONTROL}, VK_TAB);
    Press({VK_CONTROL}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdKeyList)) != 0; }));
    Sleep(300);
    RECT list;
    GetWindowRect(editor.control(IdKeyList), &list);
    Press({VK_CONTROL, VK_SHIFT}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdRegionPicture)) != 0; }));
    Sleep(500);
    const std::string at96 = std::to_string(dpi);
    for (const std::string& fault : Leftovers(window, list, "quibini-leftovers-" + at96))
      ADD_FAILURE() << fault;

    Press({VK_CONTROL}, VK_TAB);
    Press({VK_CONTROL}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(editor.control(IdList)) != 0; }));
    for (int step : {-60, -30, 50}) {
      RECT now;
      GetWindowRect(window, &now);
      SetWindowPos(window, nullptr, 0, 0, now.right - now.left + step,
                   now.bottom - now.top + step / 2, SWP_NOZORDER | SWP_NOMOVE);
      Sleep(200);
    }
    Sleep(500);
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (const std::string& fault : Leftovers(window, client, "quibini-leftovers-resized-" + at96))
      ADD_FAILURE() << fault;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(5000ms), 0);
  }
}

}  // namespace
}  // namespace quib::wine
