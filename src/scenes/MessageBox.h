#pragma once

#include "ui/Kit.h"

class AnnounceBoxUi;

namespace scenes {

// A hidden, modal message box, wired to `field`.
kit::Element MessageBox(AnnounceBoxUi*& field);

}  // namespace scenes
