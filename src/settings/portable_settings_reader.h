// The settings reader of every platform without the private-profile functions: the whole file
// is read and parsed once, when the reader is opened, and then answers every key from memory.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace quib {

std::unique_ptr<SettingsReader> OpenPortableSettings(const std::string& path);

}  // namespace quib
