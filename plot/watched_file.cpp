// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/watched_file.h"

#include "plot/file_name.h"

#include <QFileInfo>

#include <algorithm>

// Keeps a chart file's parsed rows current and turns read results into signals and status texts.
// Watcher notices and poll ticks both go through readSoon, which arms m_nextRead; its timeout
// calls refresh, which advances m_tail and emits changed. While data is pending, refresh arms
// m_nextPiece to call it again on a later turn of the event loop. The texts are built from
// m_lastState and the parser, so they describe the latest refresh.
WatchedFile::WatchedFile(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
    , m_tail(fileSystemName(path).toStdString())
{
    m_poll.setInterval(PollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &WatchedFile::readSoon);
    m_nextPiece.setSingleShot(true);
    m_nextPiece.setInterval(0);
    connect(&m_nextPiece, &QTimer::timeout, this, &WatchedFile::refresh);
    m_nextRead.setSingleShot(true);
    connect(&m_nextRead, &QTimer::timeout, this, [this] {
        const FileTail::State state = refresh();
        // Only a read that found rows restarts the spacing, so idle polls don't delay the next new
        // row.
        if (state == FileTail::State::Grew || state == FileTail::State::Restarted)
            m_sinceRead.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &WatchedFile::readSoon);
}

void WatchedFile::readSoon()
{
    // A read already waiting covers this notice too; restarting the timer would let a steady
    // stream of notices postpone it forever.
    if (m_nextRead.isActive())
        return;
    // Until a read has found rows the clock is invalid and counts as a full spacing, so the wait
    // is 0. A notice 300 ms after such a read waits 700 ms; after 1500 ms, max turns -500 into 0.
    const qint64 since = m_sinceRead.isValid() ? m_sinceRead.elapsed() : ReadSpacingMilliseconds;
    m_nextRead.start(static_cast<int>(std::max<qint64>(0, ReadSpacingMilliseconds - since)));
}

FileTail::State WatchedFile::refresh()
{
    const FileTail::State state = m_following ? m_tail.poll() : m_tail.readAll();
    // A repeated Missing or Failed is announced once, not at each poll. Grew and Restarted are
    // announced each time, below.
    const bool news = state != FileTail::State::Unchanged && state != m_lastState;
    m_lastState = state;
    m_startedOver = m_startedOver || state == FileTail::State::Restarted;
    if (m_following)
        watch();
    if (m_tail.pending())
        m_nextPiece.start();
    if (news || state == FileTail::State::Grew || state == FileTail::State::Restarted)
        emit changed(state);
    return state;
}

void WatchedFile::readToEnd()
{
    do
        refresh();
    while (m_tail.pending() && m_lastState != FileTail::State::Failed);
    m_nextPiece.stop();
}

void WatchedFile::setFollowing(bool following)
{
    if (following == m_following)
        return;
    m_following = following;
    // Stopping leaves m_nextPiece alone, so a load under way goes on.
    if (following) {
        watch();
        m_poll.start();
    } else {
        m_poll.stop();
        m_nextRead.stop();
        m_watcher.removePaths(m_watcher.files());
    }
}

// The watcher drops a file that was deleted; watch it again once it is back.
void WatchedFile::watch()
{
    if (m_watcher.files().isEmpty() && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

QString WatchedFile::displayName() const
{
    return QFileInfo(m_path).fileName();
}

QString WatchedFile::statusText() const
{
    if (const QString error = problem(); !error.isEmpty())
        return error;
    const QString name = displayName();
    if (m_lastState == FileTail::State::Missing)
        return tr("waiting for %1").arg(name);
    const PlotParser& parser = m_tail.parser();
    const std::size_t rows = parser.rows().size();
    const QString label = m_startedOver ? tr("%1 started over").arg(name) : name;
    QString text = rows == 0 ? tr("%1: no rows yet").arg(label)
        : rows == 1          ? tr("%1: 1 row").arg(label)
                             : tr("%1: %2 rows").arg(label).arg(rows);
    if (loading()) {
        // The floor of 1 prevents a division by zero; 300 of 1200 bytes gives 25.
        const auto percent = static_cast<int>(100.0 * static_cast<double>(m_tail.bytesRead())
                                              / static_cast<double>(std::max<std::uintmax_t>(m_tail.size(), 1)));
        text += tr(", loading, %1 %").arg(percent);
    }
    if (const std::string malformed = describeMalformed(parser); !malformed.empty())
        text += QStringLiteral(", ") + QString::fromStdString(malformed);
    return text;
}

QString WatchedFile::problem() const
{
    // A missing file is an error only when not followed; otherwise statusText says it is waited
    // for.
    const bool unreadable
        = m_lastState == FileTail::State::Failed || (m_lastState == FileTail::State::Missing && !m_following);
    if (unreadable)
        return tr("%1: %2").arg(m_path, QString::fromLocal8Bit(m_tail.error()));
    const PlotParser& parser = m_tail.parser();
    if (parser.format() == PlotFormat::Unknown)
        return tr("%1: not a record file or table (line 1 reads \"%2\")")
            .arg(m_path, QString::fromLocal8Bit(parser.unknownHeader()));
    // A followed file may be empty for a while: the recording has not written its header yet.
    if (parser.format() == PlotFormat::Pending && !m_following)
        return tr("%1: empty, not even a header line").arg(m_path);
    if (parser.rows().empty() && !m_following && !loading())
        return tr("%1: no rows yet").arg(m_path);
    return {};
}
