#include "Testing.h"
#include "network/DatagramEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <cstdio>

#ifdef PELMORA_NETWORK_BUILT_IN
Q_IMPORT_PLUGIN(QtDatagramEngine)
#endif

namespace fw {

namespace {

network::DatagramEngine* s_engine = nullptr;
std::string s_pluginOverride;

#ifndef PELMORA_NETWORK_BUILT_IN
// Beside the program first, so a copy of it takes its own plug-in along;
// then where the build put it.
QStringList Candidates()
{
    if (!s_pluginOverride.empty())
        return { QString::fromStdString(s_pluginOverride) };
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PELMORA_NETWORK_PLUGIN_FILE));
    candidates << QDir(QStringLiteral(PELMORA_NETWORK_PLUGIN_DIR)).filePath(QStringLiteral(PELMORA_NETWORK_PLUGIN_FILE));
    return candidates;
}
#endif

bool IsOurs(QJsonObject const& metaData)
{
    return metaData.value(QStringLiteral("IID")).toString() == QStringLiteral(FW_DATAGRAM_ENGINE_IID);
}

network::DatagramEngine* Load()
{
#ifdef PELMORA_NETWORK_BUILT_IN
    // Only ours is made: the others are Qt's own, made when Qt needs them.
    for (auto const& plugin : QPluginLoader::staticPlugins()) {
        if (IsOurs(plugin.metaData()))
            return qobject_cast<network::DatagramEngine*>(plugin.instance());
    }
    return nullptr;
#else
    auto const candidates = Candidates();
    QStringList reasons;
    for (auto const& candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        QPluginLoader loader(candidate);
        // Sockets and their lookups may outlive the application object.
        loader.setLoadHints(QLibrary::PreventUnloadHint);
        // Read from the file before anything of it runs.
        if (!IsOurs(loader.metaData())) {
            reasons << (loader.metaData().isEmpty() ? loader.errorString() : QStringLiteral("%1 is not this build's network plug-in").arg(candidate));
            continue;
        }
        if (auto* engine = qobject_cast<network::DatagramEngine*>(loader.instance()))
            return engine;
        reasons << loader.errorString();
    }
    if (reasons.isEmpty())
        reasons << QStringLiteral("no %1").arg(candidates.join(QStringLiteral(" or ")));
    std::fprintf(stderr, "pelmora: the network cannot be used: %s\n", qPrintable(reasons.join(QStringLiteral("; "))));
    return nullptr;
#endif
}

}

// A failure is tried again at the next Connect.
network::DatagramEngine* network::Engine()
{
    if (!s_engine)
        s_engine = Load();
    return s_engine;
}

bool Testing::NetworkIsAPlugin()
{
#ifdef PELMORA_NETWORK_BUILT_IN
    return false;
#else
    return true;
#endif
}

void Testing::SetNetworkPlugin(std::string const& path)
{
    s_pluginOverride = path;
    s_engine = nullptr;
}

}
