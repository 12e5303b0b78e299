// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "Database.h"

#include <QCommandLineParser>
#include <QStringList>

#include <charconv>
#include <map>

namespace ranking {

namespace {

struct NumberOption {
    const char *name;
    int Options::*field;
    int lowest;
    int highest;
};

const NumberOption NumberOptions[] = {
    {"port", &Options::port, 0, 65535},
    {"submissions-per-minute", &Options::submissionsPerMinute, 0, 1000000},
    {"new-texts-per-day", &Options::newTextsPerDay, 0, 1000000},
    {"request-timeout", &Options::requestTimeout, 1, 3600},
    {"max-connections", &Options::maxConnections, 1, 100000},
    {"max-connections-per-address", &Options::maxConnectionsPerAddress, 1, 100000},
    {"rooms", &Options::rooms, 0, 100000},
    {"rooms-per-address", &Options::roomsPerAddress, 1, 100000},
    {"room-wait", &Options::roomWait, 1, 86400},
    {"room-bytes-per-second", &Options::roomBytesPerSecond, 1, 1000000000},
};

const struct {
    const char *name;
    std::string Options::*field;
} TextOptions[] = {
    {"address", &Options::address},
    {"database", &Options::database},
    {"secret", &Options::secret},
};

} // namespace

Options ParseOptions(const std::vector<std::string> &arguments)
{
    Options options;
    // Options are words after two dashes; a word after one dash ("-port") is no option.
    for (const std::string &argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-' && argument != "-h") {
            options.error = "unknown option " + argument;
            return options;
        }
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const auto &text : TextOptions)
        parser.addOption(QCommandLineOption(QLatin1String(text.name), QString(), QStringLiteral("value")));
    for (const NumberOption &number : NumberOptions)
        parser.addOption(QCommandLineOption(QLatin1String(number.name), QString(), QStringLiteral("value")));

    QStringList given{QStringLiteral("tokira-ranking-server")};
    for (const std::string &argument : arguments) {
        // "--help=…" has always shown the help, its value unread.
        given += QString::fromStdString(argument.rfind("--help=", 0) == 0 ? std::string("--help") : argument);
    }
    if (!parser.parse(given)) {
        const QStringList unknown = parser.unknownOptionNames();
        // Otherwise a last option lacks its value, or "--h=…" has one.
        if (unknown.isEmpty()) {
            options.error = arguments.back().find('=') == std::string::npos ? arguments.back() + " needs a value"
                                                                            : parser.errorText().toStdString();
            return options;
        }
        // Named as it was typed.
        options.error = "unknown option --" + unknown.first().toStdString();
        for (const std::string &argument : arguments) {
            if (argument.substr(0, argument.find('=')) == "--" + unknown.first().toStdString()) {
                options.error = "unknown option " + argument;
                break;
            }
        }
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error = "unknown option " + parser.positionalArguments().first().toStdString();
        return options;
    }
    options.help = parser.isSet(help);
    // In the order given, so that the first wrong one is the one named.
    std::map<QString, int> seen;
    for (const QString &name : parser.optionNames()) {
        if (name == QLatin1String("h") || name == QLatin1String("help"))
            continue;
        const std::string option = "--" + name.toStdString();
        const std::string value = parser.values(name).value(seen[name]++).toStdString();
        if (value.empty()) {
            options.error = option + " needs a value";
            return options;
        }
        for (const auto &text : TextOptions) {
            if (name == QLatin1String(text.name))
                options.*(text.field) = value;
        }
        for (const NumberOption &number : NumberOptions) {
            if (name != QLatin1String(number.name))
                continue;
            int parsed = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size() || parsed < number.lowest
                || parsed > number.highest) {
                options.error = option + " needs a number from " + std::to_string(number.lowest) + " to "
                    + std::to_string(number.highest);
                return options;
            }
            options.*(number.field) = parsed;
        }
    }
    return options;
}

std::string UsageText(const std::string &program)
{
    return "Usage: " + program + " [--address ADDRESS] [--port PORT] [--database DATABASE] [--secret FILE]\n"
           "       [--submissions-per-minute N] [--new-texts-per-day N] [--request-timeout SECONDS]\n"
           "       [--max-connections N] [--max-connections-per-address N] [--rooms N]\n"
           "       [--rooms-per-address N] [--room-wait SECONDS] [--room-bytes-per-second N]\n"
           "\n"
           "The Internet ranking for the typing game: answers the game's submissions at\n"
           "/morubo/tokra/ranking.cgi and shows the rankings there as web pages.\n"
           "It also pairs two players of the net battle in rooms at /battle/ROOM and\n"
           "carries their battle.\n"
           "\n"
           "  --address ADDRESS   address to listen on (default " + std::string(DefaultAddress) + ";\n"
           "                      0.0.0.0 for every network)\n"
           "  --port PORT         port to listen on (default " + std::to_string(DefaultPort) + "; 0 picks a free one)\n"
           "  --database DATABASE a SQLite file (default " + DefaultDatabaseFile + " beside the server,\n"
           "                      created on first start) or a PostgreSQL connection string\n"
           "                      such as postgresql://user:password@host:5432/dbname\n"
           "                      or \"host=... dbname=... user=...\"\n"
           "  --secret FILE       the key of the password hashes, made on first start\n"
           "                      (default: the SQLite file's name + .secret beside it,\n"
           "                      or " + DefaultSecretFile + " beside the server for PostgreSQL);\n"
           "                      servers sharing a database need the same file\n"
           "  --submissions-per-minute N\n"
           "                      submissions taken from one address (default "
           + std::to_string(DefaultSubmissionsPerMinute) + "; 0: no limit)\n"
           "  --new-texts-per-day N\n"
           "                      texts not yet in the ranking that one address may start\n"
           "                      in a day (default " + std::to_string(DefaultNewTextsPerDay) + "; 0: no limit)\n"
           "  --request-timeout SECONDS\n"
           "                      time a client has to send a whole request, and may leave\n"
           "                      its connection silent while it takes the reply or between\n"
           "                      requests; then the connection is closed (default " + std::to_string(DefaultRequestTimeout) + ")\n"
           "  --max-connections N connections kept open at once; more are refused at once\n"
           "                      (default " + std::to_string(DefaultMaxConnections) + ")\n"
           "  --max-connections-per-address N\n"
           "                      connections one address may keep open; more are closed\n"
           "                      at once, and fewer once half the connections are taken\n"
           "                      (default " + std::to_string(DefaultMaxConnectionsPerAddress) + ")\n"
           "  --rooms N           battle rooms waiting or playing at once, in all (default "
           + std::to_string(DefaultRooms) + ";\n"
           "                      0: no rooms)\n"
           "  --rooms-per-address N\n"
           "                      rooms one address may hold open (default " + std::to_string(DefaultRoomsPerAddress) + ")\n"
           "  --room-wait SECONDS time a host waits for its guest before it gets 408\n"
           "                      (default " + std::to_string(DefaultRoomWait) + ")\n"
           "  --room-bytes-per-second N\n"
           "                      bytes one room carries each second, both ways together\n"
           "                      (default " + std::to_string(DefaultRoomBytesPerSecond) + ")\n"
           "  --help              show this text\n";
}

std::string SecretFileFor(const std::string &database, const std::string &programDir)
{
    if (IsPostgresConnectionString(database))
        return programDir + "/" + DefaultSecretFile;
    return database + ".secret";
}

} // namespace ranking
