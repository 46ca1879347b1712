#pragma once
// The pictures of the window's picture buttons.
#include <QIcon>
#include <string>

namespace quenlor::qt {

// The desktop theme's icon for the button's job, or a drawn one when the
// theme has none; an empty icon for other buttons.
QIcon buttonPicture(const std::string& control);

}  // namespace quenlor::qt
