#pragma once

#include <QString>

#include <functional>

class UserPrompts;

/// Runs one piece of the user's work at the edge of the event loop: any error goes to the general
/// error report of `prompts` (running out of memory names `caption`, the command), and nothing
/// escapes into Qt's event loop. Returns whether the work ran to its end.
bool runReported(UserPrompts& prompts, const std::function<void()>& work,
                 const QString& caption = {});
