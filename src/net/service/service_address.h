#pragma once
// Where the game service is. One base address names it; every endpoint hangs off it (the locator may then
// move the account, world and statistics scripts elsewhere). Built in: the service on this machine, so
// `make service` beside the game gives a whole club on one computer. The environment variable
// VEXLAR4_SERVICE names another one (a club's own server, tests, demos).

#include <QString>
#include <QUrl>

namespace vexlar::service {

inline constexpr char kServiceVariable[] = "VEXLAR4_SERVICE";

// The service's paths below the base.
inline constexpr char kLocatorPath[] = "/locator.txt";
inline constexpr char kAccountPath[] = "/club/account";
inline constexpr char kPhotoUploadPath[] = "/club/photo";
inline constexpr char kPhotoFolderPath[] = "/club/photos/";
inline constexpr char kWorldPath[] = "/world/table";
inline constexpr char kStatisticsPath[] = "/stats/report";
// The online tournament's server (tables, seats, players, its top tens); the locator never moves it.
inline constexpr char kTournamentPath[] = "/tour/server";
inline constexpr char kAddressEchoPath[] = "/get_ip.php";
inline constexpr char kNewsPath[] = "/news/";
inline constexpr char kDownloadPath[] = "/downloads/progr/cards/";
// The music folder and its playlist page (one "Artist~Title.mp3" line a track), and the demo radio station.
inline constexpr char kMusicPath[] = "/musik/";
inline constexpr char kPlaylistName[] = "_playlist.html";
inline constexpr char kDemoStationPath[] = "/radio/demo.mp3";
// The radio's station list in the download folder; its stations on this service name it by the built-in
// base address, which the service replaces by its public one when it serves the list.
inline constexpr char kStationListName[] = "QivRadio.rad";

// The built-in base address.
QUrl builtInServiceBase();
// VEXLAR4_SERVICE when it holds an http or https address, else the built-in one.
QUrl serviceBaseAddress();
// base + path, without doubling a "/" at the seam ("http://h/club/" + "/x" is "http://h/club/x").
QUrl serviceUrl(const QUrl& base, const QString& path);

} // namespace vexlar::service
