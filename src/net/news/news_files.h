#pragma once
// The chat file QivChatQiv.ini and the news file QivNewsQiv.ini in the shared folder: plain lines, rewritten
// whole and atomically.
//
//  - Chat file: line 1 the newest message the player has seen, line 2 "1" when the newest message stands at
//    the bottom of the chat window, line 3 "1" when the chat opens by itself on a new message during a game.
//    A missing file is created with "1", "0", "0" before it is read.
//  - News file: line 1 the last news item the player opened.
// A number that cannot be read (a missing file, a damaged line) counts as 0.

#include <QString>

namespace vexlar::news {

inline constexpr char kChatFileName[] = "QivChatQiv.ini";
inline constexpr char kNewsFileName[] = "QivNewsQiv.ini";

struct ChatFile {
    int seen = 0;
    bool newestAtBottom = false;
    bool openOnNew = false;
};

// Creates the file with its defaults when it is missing, then reads it.
ChatFile readChatFile(const QString& path);
// False when the file could not be written (the old one stays as it was).
bool writeChatFile(const QString& path, const ChatFile& file);

int readNewsFile(const QString& path);
bool writeNewsFile(const QString& path, int lastOpened);

} // namespace vexlar::news
