// Stored layouts of the program's two forms, as data that a backend turns into windows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quib {

enum class FormId { FQuib1, FQuib2 };

// Components of both forms; Image1 names the panel's picture on FQuib1 and the drawing surface
// on FQuib2.
enum class ComponentId {
  Image14,
  Image15,
  Image16,
  Image17,
  Image18,
  Image19,
  Bevel5,
  Bevel6,
  Label6,
  Label34,
  Bevel7,
  Label8,
  Image1,
  Button15,
  Button1,
  Label1,
  Label2,
};

enum class ComponentKind { Label, Image, Button, Bevel };
enum class BevelShape { None, Frame, Box };
enum class BevelStyle { Raised, Lowered };

struct Font {
  std::string_view name = {};  // code page 932
  std::int32_t height = 0;
};

struct ComponentLayout {
  ComponentId id;
  ComponentKind kind;
  std::string_view name = {};
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // width/height 0 with autoSize
  std::string_view caption = {};
  Font font = {};
  std::string_view hint = {};
  bool showHint = false;
  bool visible = true;
  bool autoSize = false;
  std::int32_t tabOrder = -1;  // -1: not a tab stop
  BevelShape bevelShape = BevelShape::None;
  BevelStyle bevelStyle = BevelStyle::Lowered;
};

struct FormLayout {
  FormId id;
  std::string_view name = {};       // "FQuib1"
  std::string_view className = {};  // "TFQuib1"
  std::string_view caption = {};
  std::int32_t left = 0, top = 0;
  std::int32_t clientWidth = 0, clientHeight = 0;
  bool border = true;  // false: no border and no caption bar
  bool systemMenuOnly = false;
  bool topmost = false;
  bool scaled = true;
  Font font = {};
  ComponentId focus = ComponentId::Button1;
  std::vector<ComponentLayout> components;
};

}  // namespace quib
