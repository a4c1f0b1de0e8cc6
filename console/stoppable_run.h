// The run that the execution window admitted, as the user's stop reaches it: between raising
// the stop flag and releasing the worker's waits, the window calls the run's machine back, so
// the worker sees the stop before it runs anything after its wait. The execution layer
// implements it.
#pragma once

class StoppableRun {
  public:
    virtual ~StoppableRun() = default;

    // GUI thread, from matar_proceso; must not block.
    virtual void interrupt_run() = 0;
};
