// A fresh director for each test, and helpers to run frames at the fixed 1/60 s step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace enginetest {

constexpr double kFrame = 1.0 / 60.0;

class EngineFixture : public ::testing::Test {
public:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->getView()->setFrameSize(engine::Size(1136, 640));
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::current().clear();
    }
    /// Runs n frames of exactly 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(kFrame);
    }
    /// A new scene holding one layer; returns the scene (autoreleased).
    engine::Scene* sceneWithLayer(engine::Layer** layerOut = nullptr) {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        if (layerOut) *layerOut = layer;
        return scene;
    }
    engine::Director* director = nullptr;
};

/// A node that writes its name to a shared journal from its hooks and when drawn.
class JournalNode : public engine::Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* n = new JournalNode();
        n->init();
        n->setName(name);
        n->_journal = journal;
        n->autorelease();
        return n;
    }
    void onEnter() override {
        engine::Node::onEnter();
        _journal->push_back("enter " + getName());
    }
    void onExit() override {
        _journal->push_back("exit " + getName());
        engine::Node::onExit();
    }
    void draw(engine::Renderer*, const engine::AffineTransform&) override {
        _journal->push_back("draw " + getName());
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

}  // namespace enginetest
