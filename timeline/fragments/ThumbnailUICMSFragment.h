#pragma once
#include "timeline/fragments/ButtonUIContentElementFragment.h"

/// A page thumbnail: a button fragment that stands for one catalogue page.
class ThumbnailUICMSFragment : public ButtonUIContentElementFragment {};
