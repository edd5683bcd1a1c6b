#include "HostSession.h"
#include "DemoDatabase.h"
#include "Exception.h"
#include "TADOConnection.h"
#include "TGlobal.h"
#include "TMyDatabase.h"
#include "TMyDate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tarvand::Exception;
using tarvand::TGlobal;
using tarvand::TMyDate;
using tarvand::host::HostOptions;
using tarvand::host::HostSession;
using tarvand::testsupport::DemoDatabase;

namespace {

const QDate today(2026, 12, 5);

HostOptions optionsFor(const DemoDatabase& database) {
    HostOptions options;
    options.DatabasePath = database.path();
    return options;
}

// The message of the Exception the session's construction throws; empty when none.
QString failureOf(const HostOptions& options) {
    try {
        HostSession session(options, QStringLiteral("/suite"), today);
    } catch (const Exception& error) {
        return error.Message;
    }
    return QString();
}

} // namespace

TEST(HostSession, FillsGlobalFromTheCommandLineClockAndFolder) {
    const DemoDatabase database;
    HostOptions options = optionsFor(database);
    options.UserId = 2;
    options.FiscalYear = QStringLiteral("1402");
    const HostSession session(options, QStringLiteral("/opt/suite"), today);
    const TGlobal& global = *session.Global();
    EXPECT_EQ(QStringList({global.CompanyCode, global.FiscalYear, global.WorkDate, global.AppPath,
                           global.PeriodFrom, global.PeriodTo, global.CopyAllowed, session.UserName()}),
              QStringList({"01", "1402", "1405/09/14", QDir::toNativeSeparators(QStringLiteral("/opt/suite")),
                           "1402/01/01", "1402/12/29", "NO", "كارشناس اموال"}));
    EXPECT_EQ(global.UserId, 2);
    EXPECT_EQ(session.CompanyName(), QStringLiteral("شركت توليدي نمونه سازان پارس"));
    EXPECT_EQ(session.MyDatabase()->Connection(), session.Connection());
}

TEST(HostSession, PeriodEndsOnTheLastDayTheDateCheckAccepts) {
    TGlobal global;
    const TMyDate myDate;
    HostOptions options;
    const QList<std::pair<const char*, const char*>> ends = {
        {"1403", "1403/12/29"}, {"1404", "1404/12/30"}, {"1405", "1405/12/29"}, {"1408", "1408/12/30"}};
    for (const auto& [year, end] : ends) {
        options.FiscalYear = QLatin1String(year);
        HostSession::FillGlobal(global, options, QStringLiteral("/suite"), today, myDate);
        EXPECT_EQ(global.PeriodFrom, options.FiscalYear + QStringLiteral("/01/01"));
        EXPECT_EQ(global.PeriodTo, QLatin1String(end));
        EXPECT_TRUE(myDate.IsValidDate(global.PeriodTo)) << year;
    }
}

TEST(HostSession, SessionTagsAreShortNameSafeAndDifferPerSession) {
    const QRegularExpression nameSafe(QStringLiteral("^[A-Z0-9_]{3,12}$"));
    QStringList tags;
    for (int i = 0; i < 20; ++i)
        tags << HostSession::NewSessionTag(7);
    for (const QString& tag : tags) {
        EXPECT_TRUE(nameSafe.match(tag).hasMatch()) << tag.toStdString();
        EXPECT_TRUE(tag.contains(QLatin1String("7")));
    }
    tags.removeDuplicates();
    EXPECT_GT(tags.size(), 15);
}

TEST(HostSession, RefusesWhatItCannotOpenNamingItAndCreatesNothing) {
    const DemoDatabase database;
    QTemporaryDir folder;
    QFile notes(folder.filePath(QStringLiteral("notes.db")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("these are notes, not a database\n");
    notes.close();
    const QList<std::tuple<QString, QString, QString, int, QString>> refused = {
        {database.path(), "01", "1403", 9, "user 9"},
        {database.path(), "01", "1399", 1, "1399"},
        {database.path(), "07", "1403", 1, "company 07"},
        {folder.filePath(QStringLiteral("nowhere.db")), "01", "1403", 1, "nowhere.db"},
        {notes.fileName(), "01", "1403", 1, notes.fileName()}};
    for (const auto& [path, company, year, user, mentioned] : refused) {
        HostOptions options;
        options.DatabasePath = path;
        options.CompanyCode = company;
        options.FiscalYear = year;
        options.UserId = user;
        const QString message = failureOf(options);
        EXPECT_TRUE(message.contains(mentioned))
            << message.toStdString() << " should name " << mentioned.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("nowhere.db"))));

    // A server's company is named by a connection string, which reaches its driver; the message
    // names the company without the password.
    const QList<std::pair<QString, QString>> servers = {
        {"Provider=MSDASQL;DSN=tarvand-nowhere;UID=clerk;PWD=secret",
         "DSN=tarvand-nowhere;UID=clerk;PWD=***"},
        {"postgresql://clerk:secret@127.0.0.1:1/company", "postgresql://clerk:***@127.0.0.1:1/company"}};
    for (const auto& [server, shown] : servers) {
        HostOptions options;
        options.DatabasePath = server;
        const QString message = failureOf(options);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open the company database ")) &&
                    message.contains(shown) && !message.contains(QStringLiteral("secret")))
            << message.toStdString();
    }
}

#if defined(Q_OS_LINUX)
TEST(HostSession, CreatesTheDemoCompanyInTheUsersDataFolderOnceAndKeepsIt) {
    QTemporaryDir dataHome;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    const QString expected = HostSession::DefaultDatabasePath();
    EXPECT_TRUE(expected.startsWith(dataHome.path()));
    HostOptions clerk;
    clerk.UserId = 2;
    for (const QString& name : {QStringLiteral("x"), QStringLiteral("y")}) {
        const HostSession session(clerk, QStringLiteral("/suite"), today);
        EXPECT_EQ(session.DatabasePath(), expected);
        // The second start opens what the first one wrote.
        EXPECT_EQ(session.UserName() == QStringLiteral("x"), name == QStringLiteral("y"));
        session.Connection()->Execute(
            QStringLiteral("Update UserSdc Set UserName = '%1' Where UserId = '2'").arg(name));
    }
    qputenv("XDG_DATA_HOME", previous);
}
#endif
