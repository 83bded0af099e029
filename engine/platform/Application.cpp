#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    ENGINE_ASSERT(g_application == nullptr, "a second Application was made");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::launch(Backend& backend) {
    Director::getInstance()->getView()->setFrameSize(backend.getFrameSize());
    return applicationDidFinishLaunching();
}

int Application::run(Backend& backend) {
    Director* director = Director::getInstance();
    bool wasAnimating = director->isAnimating();
    backend.resetClock();
    while (!_quit && !director->isEnding()) {
        backend.pollEvents(*this);
        if (_quit || director->isEnding()) break;
        if (!director->isAnimating()) {
            wasAnimating = false;
            backend.waitForEvents(0.1);
            continue;
        }
        if (!wasAnimating) {
            backend.resetClock();  // no catch-up for the time spent stopped
            wasAnimating = true;
        }
        double dt = backend.waitForNextFrame(director->getAnimationInterval());
        backend.beginFrame();
        director->mainLoop(dt);
        backend.endFrame();
    }
    return 0;
}

void Application::runFrame(Backend& backend, double dt) {
    backend.pollEvents(*this);
    Director* director = Director::getInstance();
    if (!director->isAnimating()) return;
    backend.beginFrame();
    director->mainLoop(dt);
    backend.endFrame();
}

void Application::onTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchInView(phase, id, viewPoint);
}

void Application::onKey(KeyCode code, bool pressed) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void Application::onEnterBackground() { applicationDidEnterBackground(); }

void Application::onEnterForeground() { applicationWillEnterForeground(); }

void Application::onFocusChanged(bool focused) {
    if (_focusListener) _focusListener(focused);
}

void Application::onQuitRequested() { _quit = true; }

void Application::onFrameResized(const Size& pixels) {
    Director::getInstance()->getView()->setFrameSize(pixels);
    applicationDidResizeFrame(pixels);
}

}  // namespace engine
