// The floor for any Qt Widgets program: one plain window of the start-up window's size. It says
// when it is first drawn, as the program's start-up window does, so the two start side by side.
#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {

class MinimalWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (painted_) return;
        painted_ = true;
        std::fputs("minimal window shown\n", stderr);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MinimalWindow window;
    window.resize(496, 313);
    window.show();
    return QApplication::exec();
}
