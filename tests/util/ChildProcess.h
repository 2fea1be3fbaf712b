#pragma once
// Runs one disabled test of this same test program as a second process, for
// the tests of locks and sharing. The child test reads its orders from the
// environment and answers on standard output.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

inline std::unique_ptr<QProcess> StartChildTest(const QString& testName, const QProcessEnvironment& orders)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(orders);
    child->setProcessEnvironment(env);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments({QStringLiteral("--gtest_filter=") + testName, QStringLiteral("--gtest_also_run_disabled_tests")});
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start();
    return child;
}

// The child's output lines that begin with the prefix, the prefix taken off.
inline QStringList ChildLines(QProcess& child, const QString& prefix)
{
    QStringList lines;
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size()).trimmed();
    return lines;
}
