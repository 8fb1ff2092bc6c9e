#pragma once
// The picture of the preview's toolbar button, 16 by 16: a page's text beside the page
// rendered. A QGuiApplication must exist.

#include <QIcon>

QIcon PreviewIcon();
