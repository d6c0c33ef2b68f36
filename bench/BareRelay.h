#pragma once

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The least a Qt program can do to relay keys: a plain text edit whose key
// handler sends the key's text in one datagram, then types it as usual.
class BareRelay final : public QPlainTextEdit {
public:
    explicit BareRelay(sockaddr_in const& to)
        : m_to(to)
    {
        // The size of the program's typing area, so both repaint alike.
        resize(450, 284);
        setWindowTitle("Bare relay");
    }
    ~BareRelay() override { ::close(m_fd); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        auto const text = event->text().toUtf8();
        ::sendto(m_fd, text.constData(), size_t(text.size()), 0, reinterpret_cast<sockaddr const*>(&m_to), sizeof m_to);
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    sockaddr_in m_to;
    int m_fd { ::socket(AF_INET, SOCK_DGRAM, 0) };
};
