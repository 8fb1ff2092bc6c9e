#pragma once
// The program's pictures, compiled in: the link pictures (L_HTM_OK ... L_JPG_OK, 18 by 18),
// the toolbar and tag button pictures (named after their buttons, 16 by 16), the program icon
// and the splash picture (398 by 248). A QGuiApplication must exist.

#include <QIcon>
#include <QPixmap>
#include <string_view>

// The bitmap resource of that name, found ignoring the case of a to z as resource names are;
// an empty pixmap for an unknown name.
QPixmap LoadBitmap(std::string_view resourceName);

// The program icon, 16 by 16 and 32 by 32.
QIcon ProgramIcon();

// The splash screen's picture.
QPixmap SplashPicture();
