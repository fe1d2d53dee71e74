// The window opened and closed over and over while audio runs and the host automates
// parameters from other threads: nothing may reach a control after it is gone (the
// sanitizer stage runs this under AddressSanitizer, which also reports leaks).
#include "EditorTestSupport.h"
#include "QuoravelGateAudioProcessor.h"
#include "TestPlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace qgtest;

TEST (EditorLifetime, FiftyOpenAndCloseCyclesWhileAudioRunsAndTheHostAutomates)
{
    QuoravelGateAudioProcessor processor;
    TestPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 256);
    *processor.modeParam = 1; // MIDI Run, so notes move the pattern and light the MIDI lamp

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, automations { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int block = 0; running; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.01f * (float) (i + block)));
            midi.clear();
            if (block % 8 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
            if (block % 8 == 6)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60), 10);
            processor.processBlock (buffer, midi);
            head.timeInSamples += buffer.getNumSamples();
            ++blocks;
            std::this_thread::yield();
        }
    });

    std::thread automation ([&] {
        auto& params = processor.getParameters();
        for (int n = 0; running; ++n)
        {
            auto* p = params[n % params.size()];
            p->beginChangeGesture();
            p->setValueNotifyingHost ((float) ((n * 7) % 11) / 10.0f);
            p->endChangeGesture();
            ++automations;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    for (int cycle = 0; cycle < 50; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        runMessageLoop (cycle % 5 == 0 ? 120 : 15); // some cycles see several timer ticks
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        runMessageLoop (2); // what was queued for the window arrives after it is gone
    }

    running = false;
    audio.join();
    automation.join();
    runMessageLoop (50);

    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (automations.load(), 100);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
