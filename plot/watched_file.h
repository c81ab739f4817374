// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/file_tail.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// A file on the chart. While followed, a change notice from the file system or, where
// notices are missed (a file deleted and made again, network file systems), a short poll
// reads the new rows. A large file is read a piece per turn of the event loop, so the
// window stays responsive while it loads.
class WatchedFile : public QObject {
    Q_OBJECT
public:
    // Fast enough that a new row shows within a second; a poll of an unchanged file costs
    // one open and one stat.
    static constexpr int PollMilliseconds = 400;
    // After a notice or poll found rows, the next one waits this long: a row that comes
    // alone is read at once, a file written many times a second is read and drawn once a
    // second, as drawing the chart costs far more than reading the rows.
    static constexpr int ReadSpacingMilliseconds = 1000;

    explicit WatchedFile(const QString& path, QObject* parent = nullptr);

    // Reads what is new; a followed file keeps an unfinished last line for the next read.
    FileTail::State refresh();
    void setFollowing(bool following);
    bool following() const { return m_following; }
    // True while more of the file waits to be read.
    bool loading() const { return m_tail.pending(); }
    // Reads the whole file at once, for an export.
    void readToEnd();

    QString path() const { return m_path; }
    QString displayName() const;
    const FileTail& tail() const { return m_tail; }
    // "tl.txt: 12 rows", "tl.txt started over: 3 rows", "tl.txt: loading, 40 %",
    // "waiting for tl.txt", the malformed lines, the error.
    QString statusText() const;
    // "path: reason" when the file cannot be drawn: unreadable, not one of the two formats,
    // or, while not followed, missing, without a header line or without rows. Empty
    // otherwise. The window and the image export both go by it.
    QString problem() const;

signals:
    void changed(FileTail::State state);

private:
    void watch();
    void readSoon();

    QString m_path;
    FileTail m_tail;
    FileTail::State m_lastState = FileTail::State::Unchanged;
    bool m_following = false;
    bool m_startedOver = false;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_nextRead;
    QElapsedTimer m_sinceRead;
    QTimer m_nextPiece;
};
