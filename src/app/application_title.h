#pragma once

namespace vantrel {

// The application's title: the caption of its window and of custom message
// boxes, and the agent name of every remote log line.
inline constexpr char kApplicationTitle[] = "Vantrel";

}  // namespace vantrel
