// The text-mode application framework, all in one include. Its layers, each using only the
// ones above it:
//   cells and screen   canvas.h (drawing into the screen's cells), colours.h (schemes),
//                      key_text.h (pure key and hotkey helpers), event.h, commands.h,
//                      command_set.h (enabled commands)
//   views and groups   view.h, group.h (drawing, event routing, modal execution),
//                      event_loop.h (what views need of the running application)
//   controls           static_text.h, label.h, button.h, cluster.h (radio buttons, check
//                      boxes), input_line.h with validators.h, scroll_bar.h, scroller.h,
//                      list_box.h with string_collection.h, history.h
//   windows, dialogs   window.h, dialog.h, desktop.h, menu.h with menu_bar.h, status_line.h
//   application        program.h (loop, idle, suspend/resume, DOS shell)
//   standard dialogs   message_box.h, file_dialog.h, change_dir_dialog.h
#pragma once

#include "platform/textui/button.h"
#include "platform/textui/change_dir_dialog.h"
#include "platform/textui/cluster.h"
#include "platform/textui/command_set.h"
#include "platform/textui/commands.h"
#include "platform/textui/desktop.h"
#include "platform/textui/dialog.h"
#include "platform/textui/file_dialog.h"
#include "platform/textui/history.h"
#include "platform/textui/input_line.h"
#include "platform/textui/label.h"
#include "platform/textui/list_box.h"
#include "platform/textui/menu.h"
#include "platform/textui/menu_bar.h"
#include "platform/textui/message_box.h"
#include "platform/textui/program.h"
#include "platform/textui/scroll_bar.h"
#include "platform/textui/scroller.h"
#include "platform/textui/static_text.h"
#include "platform/textui/status_line.h"
#include "platform/textui/string_collection.h"
#include "platform/textui/validators.h"
#include "platform/textui/window.h"
