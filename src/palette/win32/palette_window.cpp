#include "palette/win32/palette_window.h"

#include <algorithm>

#include "actions/launch_failure.h"
#include "actions/launcher.h"
#include "actions/typed_keys.h"
#include "editor/start_summary.h"
#include "editor/trace_picture.h"
#include "palette/texts.h"
#include "platform/win32/code_page.h"
#include "platform/win32/dpi.h"
#include "platform/win32/foreground.h"
#include "platform/win32/settings_file.h"
#include "platform/win32/window_object.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/settings_file.h"

namespace quib::palette::win32 {
namespace {

using quib::win32::Widen;

constexpr DWORD kStyle = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
// No taskbar button and no place in Alt+Tab: it lives only until the user picks.
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr int kFirstButton = 100;
constexpr int kSettingsButton = 99;
constexpr UINT_PTR kTypingTimer = 1;

// Sizes at 96 DPI.
constexpr int kMargin = 8;
constexpr int kLine = 20;
constexpr int kTraceSide = 32;  // the picture is 4 pixels larger
constexpr struct RowSize {
  int icon, row, column;
} kLargeRows = {32, 40, 300}, kSmallRows = {16, 24, 240};  // small when large ones do not fit
constexpr int kNumberWidth = 18;
constexpr int kNarrowestColumn = 80;
constexpr int kEmptyWidth = 420;
constexpr int kEmptyLines = 3;
constexpr int kSettingsWidth = 200, kSettingsHeight = 28;

std::wstring Formatted(std::string_view format, std::string_view text) {
  return Widen(FormatText(format, text));
}

int Width(const RECT& r) {
  return r.right - r.left;
}

int Height(const RECT& r) {
  return r.bottom - r.top;
}

// A full-width digit comes from the input method, switched on for typing the filter.
int DigitOf(wchar_t c) {
  if (c >= L'1' && c <= L'9') return c - L'0';
  if (c >= L'\xFF11' && c <= L'\xFF19') return c - L'\xFF10';
  return 0;
}

}  // namespace

PaletteWindow::PaletteWindow(std::string programFolder, PaletteRequest request, HWND target,
                             std::vector<PaletteCommand> commands, PaletteSettings settings)
    : programFolder_(std::move(programFolder)),
      request_(std::move(request)),
      commands_(std::move(commands)),
      settings_(settings),
      items_(PaletteItems(request_, commands_)),
      choice_([this] {
        std::vector<std::string> descriptions;
        for (const PaletteItem& item : items_) {
          descriptions.push_back(commands_[item.command].description);
        }
        return descriptions;
      }()),
      target_(target) {
  std::optional<PaletteGroup> group;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].group != PaletteGroup::Listed && items_[i].group != group) {
      group = items_[i].group;
      slots_.push_back({std::nullopt, Widen(*group == PaletteGroup::SameTrace ? text::SameGroup
                                                                              : text::NearGroup)});
    }
    slots_.push_back({i, {}});
  }
}

PaletteWindow::~PaletteWindow() {
  if (window_) DestroyWindow(window_);
  for (HICON icon : icons_) {
    if (icon) DestroyIcon(icon);
  }
  if (font_) DeleteObject(font_);
  if (bold_) DeleteObject(bold_);
}

bool PaletteWindow::Create(HINSTANCE instance) {
  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof cls;
  cls.style = CS_DROPSHADOW;
  cls.lpfnWndProc =
      quib::win32::ObjectWindowProc<PaletteWindow, &PaletteWindow::window_, &PaletteWindow::handle>;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.hIcon = LoadIconW(instance, L"MAINICON");
  cls.lpszClassName = PaletteClass;
  RegisterClassExW(&cls);

  // Created where it will show, so that it takes that monitor's DPI from the start.
  POINT pointer = {};
  GetCursorPos(&pointer);
  HMONITOR monitor = MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST);
  const RECT work = quib::win32::WorkArea(monitor);
  measure(quib::win32::MonitorDpi(monitor), work);
  const SIZE client = clientSize();
  const SIZE outer = quib::win32::OuterSize(client.cx, client.cy, kStyle, kExStyle, metrics_.dpi);
  // The pointer lands on the first button's icon.
  int left = pointer.x - metrics_.margin - metrics_.Scale(kNumberWidth) - metrics_.icon / 2;
  int top = pointer.y - metrics_.margin - metrics_.title - metrics_.line - metrics_.row / 2;
  left = std::max<int>(work.left, std::min<int>(left, work.right - outer.cx));
  top = std::max<int>(work.top, std::min<int>(top, work.bottom - outer.cy));

  window_ = CreateWindowExW(kExStyle, PaletteClass, Widen(text::Title).c_str(), kStyle, left, top,
                            outer.cx, outer.cy, nullptr, nullptr, instance, this);
  if (!window_) return false;
  makeButtons(instance);
  // The window's own DPI may differ from the monitor's where per-monitor awareness is off.
  if (int dpi = quib::win32::WindowDpi(window_); dpi != metrics_.dpi) {
    measure(dpi, work);
    const SIZE size = clientSize();
    const SIZE frame = quib::win32::OuterSize(size.cx, size.cy, kStyle, kExStyle, dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER);
  }
  place();
  // Not ShowWindow: its first call in a process would take the show command the palette was
  // started with, which is meant for the command it starts.
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  quib::win32::BringToFront(window_);
  SetFocus(window_);
  return true;
}

void PaletteWindow::makeButtons(HINSTANCE instance) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const PaletteCommand& command = commands_[items_[i].command];
    icons_.push_back(quib::win32::AssociatedIcon(instance, command.commandLine));
    buttons_.push_back(CreateWindowExW(
        0, L"BUTTON", Widen(command.description).c_str(), WS_CHILD | BS_OWNERDRAW, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButton + i)), instance,
        nullptr));
  }
  if (items_.empty()) {
    settingsButton_ = CreateWindowExW(
        0, L"BUTTON", Widen(text::OpenSettings).c_str(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSettingsButton)),
        instance, nullptr);
  }
}

// Large buttons in columns as high as the work area allows; small ones when the large would
// not fit side by side.
void PaletteWindow::measure(int dpi, const RECT& work) {
  Metrics& m = metrics_;
  m.dpi = dpi;
  m.margin = m.Scale(kMargin);
  m.line = m.Scale(kLine);
  m.title = request_.form == PaletteForm::Trace ? m.Scale(kTraceSide + 4 + kMargin) : m.line;
  const int chrome = 3 * m.margin + m.title + m.line;
  const int slots = static_cast<int>(std::max<std::size_t>(slots_.size(), 1));
  for (const RowSize& size : {kLargeRows, kSmallRows}) {
    m.icon = m.Scale(size.icon);
    m.row = m.Scale(size.row);
    m.column = m.Scale(size.column);
    m.rows = std::clamp((Height(work) - chrome) / m.row, 1, slots);
    m.columns = (slots + m.rows - 1) / m.rows;
    if (m.columns * (m.column + m.margin) + m.margin <= Width(work)) break;
  }

  if (font_) DeleteObject(font_);
  if (bold_) DeleteObject(bold_);
  font_ = quib::win32::CreateMessageFont(dpi);
  LOGFONTW bold = {};
  GetObjectW(font_, sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirectW(&bold);
  if (request_.form == PaletteForm::Trace) {
    editor::DrawTracePicture(trace_, request_.trace, m.Scale(kTraceSide), settings_.nutral);
  }

  // The window is at least as wide as its title and the line of keys.
  HDC screen = GetDC(nullptr);
  auto widthOf = [&](HFONT font, const std::wstring& text) {
    HGDIOBJ original = SelectObject(screen, font);
    SIZE extent = {};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(screen, original);
    return extent.cx;
  };
  const int picture = request_.form == PaletteForm::Trace ? m.Scale(kTraceSide + 4) + m.margin : 0;
  const int room = Width(work) - 2 * m.margin;
  m.textWidth = std::min<int>(room, std::max<int>(picture + widthOf(bold_, headerText()),
                                                  widthOf(font_, Widen(text::KeysLine))));
  ReleaseDC(nullptr, screen);
  // Buttons fill the width the text lines take, and share the work area's width where even
  // small ones would not fit side by side; their descriptions then end in an ellipsis.
  m.column = std::max(m.column, (m.textWidth - (m.columns - 1) * m.margin) / m.columns);
  const int fitting = (room - (m.columns - 1) * m.margin) / m.columns;
  if (m.column > fitting) m.column = std::max(fitting, m.Scale(kNarrowestColumn));
}

SIZE PaletteWindow::clientSize() const {
  const Metrics& m = metrics_;
  const int top = 2 * m.margin + m.title + m.line;
  const int text = m.textWidth + 2 * m.margin;
  if (items_.empty()) {
    return {std::max(m.Scale(kEmptyWidth) + 2 * m.margin, text),
            top + kEmptyLines * m.line + m.Scale(kSettingsHeight) + 2 * m.margin};
  }
  return {std::max(m.columns * (m.column + m.margin) + m.margin, text),
          top + m.rows * m.row + m.margin};
}

// Lays the buttons shown out in columns, top to bottom, with the captions of their groups.
void PaletteWindow::place() {
  const Metrics& m = metrics_;
  const int top = 2 * m.margin + m.title + m.line;
  for (HWND button : buttons_) {
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  if (settingsButton_) {
    SendMessageW(settingsButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SetWindowPos(settingsButton_, nullptr, m.margin, top + kEmptyLines * m.line + m.margin,
                 m.Scale(kSettingsWidth), m.Scale(kSettingsHeight), SWP_NOZORDER);
  }
  const std::vector<std::size_t>& shown = choice_.shown();
  auto isShown = [&](std::size_t item) {
    return std::find(shown.begin(), shown.end(), item) != shown.end();
  };
  int k = 0;
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    const Slot& slot = slots_[s];
    bool visible = false;
    if (slot.item) {
      visible = isShown(*slot.item);
    } else {
      // A caption shows while any button of its group does.
      for (std::size_t next = s + 1; next < slots_.size() && slots_[next].item; ++next) {
        visible = visible || isShown(*slots_[next].item);
      }
    }
    const RECT cell = {m.margin + (k / m.rows) * (m.column + m.margin), top + (k % m.rows) * m.row,
                       m.margin + (k / m.rows) * (m.column + m.margin) + m.column,
                       top + (k % m.rows + 1) * m.row};
    if (visible) ++k;
    if (!slot.item) {
      captions_.resize(slots_.size());
      captions_[s] = visible ? cell : RECT{};
      continue;
    }
    HWND button = buttons_[*slot.item];
    if (!visible) {
      ShowWindow(button, SW_HIDE);
      continue;
    }
    const int gap = m.Scale(2);
    SetWindowPos(button, nullptr, cell.left, cell.top + gap, Width(cell), Height(cell) - 2 * gap,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

std::wstring PaletteWindow::headerText() const {
  switch (request_.form) {
    case PaletteForm::All:
      return Widen(text::AllCommands);
    case PaletteForm::Page:
      return Formatted(text::PageTitle, std::string(1, static_cast<char>('0' + request_.page)));
    case PaletteForm::Trace:
      break;
  }
  return Formatted(text::TraceTitle, request_.trace.empty() ? text::NoTrace : request_.trace);
}

std::wstring PaletteWindow::emptyText() const {
  if (commands_.empty()) return Widen(text::NoCommands);
  if (request_.form == PaletteForm::Page) {
    return Formatted(text::EmptyPage, std::string(1, static_cast<char>('0' + request_.page)));
  }
  return Formatted(text::NoNearCommand, request_.trace.empty() ? text::NoTrace : request_.trace);
}

void PaletteWindow::paint(HDC dc) {
  const Metrics& m = metrics_;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ original = SelectObject(dc, bold_);
  RECT client = {};
  GetClientRect(window_, &client);
  RECT title = {m.margin, m.margin, client.right - m.margin, m.margin + m.title};
  if (request_.form == PaletteForm::Trace) {
    trace_.Paint(dc, m.margin, m.margin);
    title.left += trace_.width() + m.margin;
  }
  std::wstring header = headerText();
  DrawTextW(dc, header.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

  SelectObject(dc, font_);
  RECT hint = {m.margin, title.bottom, client.right - m.margin, title.bottom + m.line};
  std::wstring line = choice_.filter().empty() ? Widen(text::KeysLine)
                                               : Formatted(text::FilterLine, choice_.filter());
  SetTextColor(dc, GetSysColor(choice_.filter().empty() ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  DrawTextW(dc, line.c_str(), -1, &hint,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

  RECT body = {m.margin, hint.bottom + m.margin, client.right - m.margin, client.bottom - m.margin};
  if (items_.empty()) {
    std::wstring message = emptyText();
    DrawTextW(dc, message.c_str(), -1, &body, DT_WORDBREAK | DT_NOPREFIX);
  } else if (choice_.shown().empty()) {
    std::wstring message = Formatted(text::NoMatch, choice_.filter());
    DrawTextW(dc, message.c_str(), -1, &body, DT_WORDBREAK | DT_NOPREFIX);
  }
  SelectObject(dc, bold_);
  for (std::size_t s = 0; s < slots_.size() && s < captions_.size(); ++s) {
    if (slots_[s].item || IsRectEmpty(&captions_[s])) continue;
    RECT cell = captions_[s];
    DrawTextW(dc, slots_[s].caption.c_str(), -1, &cell,
              DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  SelectObject(dc, original);
}

// A push button's face, in the selection's colours when selected, with its number (the first
// nine), its program's icon, its description and, for a trace, its own trace at the right.
void PaletteWindow::drawButton(const DRAWITEMSTRUCT& draw) {
  const Metrics& m = metrics_;
  const std::size_t item = draw.CtlID - kFirstButton;
  const PaletteCommand& command = commands_[items_[item].command];
  const bool selected = choice_.selected() == item;
  HDC dc = draw.hDC;
  RECT r = draw.rcItem;
  UINT state = DFCS_BUTTONPUSH | ((draw.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0);
  DrawFrameControl(dc, &r, DFC_BUTTON, state);
  RECT face = r;
  InflateRect(&face, -m.Scale(2), -m.Scale(2));
  if (selected) FillRect(dc, &face, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  HGDIOBJ original = SelectObject(dc, font_);

  const std::vector<std::size_t>& shown = choice_.shown();
  const auto at = std::find(shown.begin(), shown.end(), item);
  const std::size_t number = static_cast<std::size_t>(at - shown.begin()) + 1;
  RECT cell = {face.left, face.top, face.left + m.Scale(kNumberWidth), face.bottom};
  if (number <= static_cast<std::size_t>(NumberedItems)) {
    std::wstring digit(1, static_cast<wchar_t>(L'0' + number));
    DrawTextW(dc, digit.c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  if (HICON icon = icons_[item]) {
    DrawIconEx(dc, cell.right, face.top + (Height(face) - m.icon) / 2, icon, m.icon, m.icon, 0,
               nullptr, DI_NORMAL);
  }
  RECT label = {cell.right + m.icon + m.margin, face.top, face.right - m.margin, face.bottom};
  // What a typing command sends stands where a program's icon would say what it starts.
  std::string right;
  if (!command.sendKeys.empty())
    right = FormatText(text::SendsKeys, editor::SpelledKeys(command.sendKeys));
  if (items_[item].group != PaletteGroup::Listed) {
    right += (right.empty() ? "" : "   ") + command.actCode;
  }
  if (!right.empty()) {
    std::wstring shown = Widen(right);
    DrawTextW(dc, shown.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    label.right -= extent.cx + m.margin;
  }
  std::wstring description = Widen(command.description);
  DrawTextW(dc, description.c_str(), -1, &label,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &face);
  SelectObject(dc, original);
}

bool PaletteWindow::PreTranslate(const MSG& message) {
  if (!window_ || (message.hwnd != window_ && GetParent(message.hwnd) != window_)) return false;
  // While a pick is under way, its key's repeats pick nothing more.
  const bool key = message.message == WM_KEYDOWN || message.message == WM_CHAR;
  if (key && leaving_) return true;
  if (message.message == WM_KEYDOWN) {
    lastKeyDown_ = message.wParam;
    return onKey(message.wParam);
  }
  if (message.message == WM_CHAR) {
    onCharacter(static_cast<wchar_t>(message.wParam));
    return true;
  }
  return false;
}

bool PaletteWindow::onKey(WPARAM key) {
  // Left and right go a column over, where there are columns.
  const int across = metrics_.columns > 1 ? metrics_.rows : 1;
  switch (key) {
    case VK_UP:
      choice_.Move(-1);
      break;
    case VK_DOWN:
      choice_.Move(1);
      break;
    case VK_LEFT:
      choice_.Move(-across);
      break;
    case VK_RIGHT:
      choice_.Move(across);
      break;
    case VK_HOME:
      choice_.First();
      break;
    case VK_END:
      choice_.Last();
      break;
    case VK_BACK:
      choice_.Erase();
      place();
      break;
    case VK_ESCAPE:
      close();
      return true;
    case VK_RETURN:
      if (settingsButton_) {
        openSettings();
      } else if (std::optional<std::size_t> item = choice_.selected()) {
        start(*item);
      }
      return true;
    default:
      return false;
  }
  changed();
  return true;
}

void PaletteWindow::onCharacter(wchar_t c) {
  if (int digit = DigitOf(c)) {
    if (std::optional<std::size_t> item = choice_.Numbered(digit)) start(*item);
    return;
  }
  if (c < L' ' || (c >= 0xD800 && c <= 0xDFFF) || items_.empty()) return;
  bool lossy = false;
  std::string typed =
      quib::win32::Encode(quib::win32::CodePage932, std::wstring_view(&c, 1), &lossy);
  if (lossy) return;  // no description can hold it
  choice_.Type(typed);
  place();
  changed();
}

void PaletteWindow::changed() {
  for (HWND button : buttons_) InvalidateRect(button, nullptr, FALSE);
  RECT client = {};
  GetClientRect(window_, &client);
  client.bottom = 2 * metrics_.margin + metrics_.title + metrics_.line;
  InvalidateRect(window_, &client, TRUE);
}

// Started as Quib.exe starts it, from the file as it is now; the palette is out of the way
// first, so the program started comes up in front and the failure box is the only window left.
void PaletteWindow::start(std::size_t item) {
  if (leaving_) return;
  leaving_ = true;
  const PaletteCommand& command = commands_[items_[item].command];
  quib::win32::SettingsFile file;
  LaunchFields entry =
      ReadLaunchFields(*file.OpenSettings(SettingsPath(programFolder_)), command.index);
  if (!entry.sendKeys.empty()) {
    type(entry.sendKeys, command.description);
    return;
  }
  ShowWindow(window_, SW_HIDE);
  // The start explains a failure exactly when Quib.exe would.
  StartEntry({starter_, boxes_, settings_.PRGERRMSG}, entry, command.description);
  close();
}

// The palette stays in front, hidden, until the window it covered has the front again.
void PaletteWindow::type(const std::string& keys, std::string_view description) {
  switch (request_.keys) {
    case KeysReach::Nowhere:  // the file gave the command its keys after the palette opened
      ShowWindow(window_, SW_HIDE);
      close();
      return;
    case KeysReach::Refused:
      ShowWindow(window_, SW_HIDE);
      if (settings_.PRGERRMSG == 1) SayKeysRefused(boxes_, description);
      close();
      return;
    case KeysReach::Window:
      break;
  }
  typing_ = keys;
  pickedAt_ = GetTickCount();
  SetTimer(window_, kTypingTimer, TypingLookMs, nullptr);
  lookWhileTyping();
}

void PaletteWindow::lookWhileTyping() {
  TypingHandOver::Look look;
  look.sincePick = GetTickCount() - pickedAt_;
  look.pickKeyDown = lastKeyDown_ && keys_.KeyDown(static_cast<std::uint8_t>(lastKeyDown_));
  look.windowExists = IsWindow(target_) != FALSE;
  look.windowInFront = GetForegroundWindow() == target_;
  switch (handOver_.Next(look)) {
    case TypingHandOver::Step::Wait:
      return;
    case TypingHandOver::Step::GiveFront:
      // Windows lets the program in front give the front away; hidden first, the palette would
      // no longer be that program.
      quib::win32::BringToFront(target_);
      ShowWindow(window_, SW_HIDE);
      return;
    case TypingHandOver::Step::Type:
      KillTimer(window_, kTypingTimer);
      TypeWithChordLetGo(keys_, typing_);
      close();
      return;
    case TypingHandOver::Step::GiveUp:
      KillTimer(window_, kTypingTimer);
      close();
      return;
  }
}

// Opened as Quib.exe's window service opens it.
void PaletteWindow::openSettings() {
  if (leaving_) return;
  leaving_ = true;
  ShowWindow(window_, SW_HIDE);
  std::intptr_t result =
      starter_.StartCompanion(programFolder_ + quib::text::SettingsProgram, "", "", show::Show);
  ShowLaunchFailure(boxes_, settings_.PRGERRMSG, result, quib::text::SettingsProgram);
  close();
}

void PaletteWindow::close() {
  if (window_) DestroyWindow(window_);
}

LRESULT PaletteWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // A click elsewhere, or another window brought to the front, ends the palette.
      if (LOWORD(wParam) == WA_INACTIVE && !leaving_) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
      }
      break;
    case WM_CLOSE:
      close();
      return 0;
    case WM_TIMER:
      if (wParam != kTypingTimer) break;
      lookWhileTyping();
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw.CtlID < kFirstButton) break;
      drawButton(draw);
      return TRUE;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      if (LOWORD(wParam) == kSettingsButton) {
        openSettings();
      } else if (LOWORD(wParam) >= kFirstButton) {
        start(LOWORD(wParam) - kFirstButton);
      }
      return 0;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      const int dpi = HIWORD(wParam);
      measure(dpi, quib::win32::WorkArea(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)));
      const SIZE client = clientSize();
      const SIZE outer = quib::win32::OuterSize(client.cx, client.cy, kStyle, kExStyle, dpi);
      SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      place();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace quib::palette::win32
