/*
 * Turns a parsed model into a flat list of steps and runs that list. Planner walks the graph in
 * node order and keeps one Slot per value: a result known at planning time stays a constant, while
 * other nodes become kernels over numbered buffers. Two passes over the finished list then fold
 * Relu steps away and delete steps nobody reads. make_workspace turns buffer numbers into pointers
 * once, so Program::run only copies the inputs in and steps through the list, following jumps
 * where an If depends on the data.
 */
#include "vad/onnx/plan.h"

#include <cstring>
#include <map>
#include <optional>

namespace murmurine::vad::onnx {

namespace {

// Rounds up to a multiple of 64: 1 gives 64, 64 stays 64, 65 gives 128 and 0 stays 0.
std::size_t align64(std::size_t n) { return (n + 63) / 64 * 64; }

// Reads one element, so the value must hold at least one. For floats, negative zero counts as
// false and NaN as true, since only a comparison with zero is made.
bool is_true(const void* value, DType dtype) {
  switch (dtype) {
    case DType::Bool:
      return *static_cast<const uint8_t*>(value) != 0;
    case DType::Int64:
      return *static_cast<const int64_t*>(value) != 0;
    case DType::Float:
      return *static_cast<const float*>(value) != 0.0f;
  }
  return false;
}

// Moves the results of the branch that ran into the outputs of its If.
class CopyKernel final : public Kernel {
 public:
  // One byte count per copied output, in the same order as the step's in and out lists.
  explicit CopyKernel(std::vector<std::size_t> sizes) : sizes_(std::move(sizes)) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    // Empty tensors are skipped because memcpy must not be given a null pointer, even for zero
    // bytes.
    for (std::size_t i = 0; i < sizes_.size(); ++i)
      if (sizes_[i]) std::memcpy(out[i], in[i], sizes_[i]);
    return {};
  }

 private:
  std::vector<std::size_t> sizes_;
};

}  // namespace

// What is known of each value while the program is built.
struct Slot {
  TensorInfo info;
  std::shared_ptr<const Tensor> constant;  // elements known while planning
  int buffer = -1;                         // buffer holding it at run time
};

class Planner {
 public:
  // slots_ gets its full size here and never grows, so the Slot pointers that lookup hands out
  // stay valid while nested graphs are planned.
  explicit Planner(const Model& model) : model_(model), slots_(model.names.size()) {}

  // The order matters: the program's outputs are recorded before the two passes, because both
  // treat an output buffer as being read. Without that, a final layer would look unused and be
  // dropped. The program is moved out at the end, so a Planner builds only once.
  Result<std::shared_ptr<const Program>> build(std::span<const TensorInfo> inputs) {
    program_ = std::make_shared<Program>();
    MURMURINE_TRY(bind_inputs(inputs));
    MURMURINE_TRY(plan_graph(model_.graph));
    for (ValueId id : model_.graph.outputs) {
      MURMURINE_ASSIGN_OR_RETURN(Slot * slot, lookup(id));
      program_->output_infos_.push_back(slot->info);
      program_->output_buffers_.push_back(buffer_of(*slot));
    }
    fuse_relu();
    drop_unused_steps();
    return std::shared_ptr<const Program>(std::move(program_));
  }

 private:
  // Checks the given inputs against the model's declarations and gives each a buffer. An input
  // declared without dimensions accepts any shape that element_count accepts.
  Status bind_inputs(std::span<const TensorInfo> inputs) {
    if (inputs.size() != model_.inputs.size()) {
      return error("the model takes " + std::to_string(model_.inputs.size()) + " inputs, got " +
                   std::to_string(inputs.size()));
    }
    // Holds the size first seen for each dimension name.
    std::map<std::string, int64_t> named_dims;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const GraphInput& declared = model_.inputs[i];
      const TensorInfo& given = inputs[i];
      const std::string where = "input '" + model_.name(declared.id) + "'";
      if (given.dtype != declared.dtype) {
        return error(where + ": expected " + dtype_name(declared.dtype) + ", got " + dtype_name(given.dtype));
      }
      // Only the failure matters here; the count itself is not used.
      MURMURINE_TRY(element_count(given.shape));
      if (declared.dims) {
        bool fits = declared.dims->size() == given.shape.size();
        for (std::size_t d = 0; fits && d < given.shape.size(); ++d) {
          // A dimension without a fixed size fits anything: if only the second of two is fixed, at
          // 512, then [1,512] and [3,512] fit but [1,256] does not. The ranks are compared first,
          // so the index stays within both shapes.
          fits = !(*declared.dims)[d] || *(*declared.dims)[d] == given.shape[d];
        }
        if (!fits) {
          std::string expected = "[";
          for (std::size_t d = 0; d < declared.dim_names.size(); ++d)
            expected += (d ? "," : "") + declared.dim_names[d];
          return error(where + ": expected shape " + expected + "], got " + shape_text(given.shape));
        }
        // A named dimension has one size across all inputs.
        for (std::size_t d = 0; d < given.shape.size(); ++d) {
          const std::string& name = declared.dim_names[d];
          if ((*declared.dims)[d] || name == "?") continue;
          // try_emplace leaves an existing entry alone, so this yields the size from the earliest
          // input. If N was 1 there and is 2 here, the shapes are refused.
          const int64_t first = named_dims.try_emplace(name, given.shape[d]).first->second;
          if (first != given.shape[d]) {
            return error(where + ": dimension '" + name + "' is " + std::to_string(given.shape[d]) + ", but " +
                         std::to_string(first) + " in an earlier input");
          }
        }
      }
      const int buffer = new_buffer(given.bytes());
      slots_[declared.id] = Slot{given, nullptr, buffer};
      program_->input_buffers_.push_back(buffer);
      program_->input_infos_.push_back(given);
    }
    return {};
  }

  // Finds what is known of a value, creating the slot of a model constant on first use. Values
  // computed by nodes get their slots when the node is planned, so an empty slot without a
  // constant means the nodes are out of order.
  Result<Slot*> lookup(ValueId id) {
    auto& slot = slots_[static_cast<std::size_t>(id)];
    if (!slot) {
      const auto& constant = model_.constants[static_cast<std::size_t>(id)];
      if (!constant) return error("value '" + model_.name(id) + "' is used before it is computed");
      slot = Slot{constant->info(), constant, -1};
    }
    return &*slot;
  }

  // Numbers are positions in buffers_ and are never reused. A null constant means the workspace
  // provides the memory.
  int new_buffer(std::size_t bytes, const Tensor* constant = nullptr) {
    program_->buffers_.push_back(Program::Buffer{bytes, constant});
    return static_cast<int>(program_->buffers_.size()) - 1;
  }

  // Returns the run-time buffer of a value. Calling it puts a constant into the program, so it is
  // called only for values that a step or an output reads; constants used up during planning take
  // no room there.
  int buffer_of(Slot& slot) {
    if (slot.buffer < 0) {
      // A constant read at run time: its elements live in the program.
      auto [it, added] = constant_buffers_.try_emplace(slot.constant.get(), -1);
      if (added) {
        program_->constants_.push_back(slot.constant);
        it->second = new_buffer(slot.constant->bytes(), slot.constant.get());
      }
      slot.buffer = it->second;
    }
    return slot.buffer;
  }

  Status plan_graph(const Graph& graph) {
    for (const Node& node : graph.nodes) MURMURINE_TRY(node.op == "If" ? plan_if(node) : plan_node(node));
    return {};
  }

  // Resolves an If whose condition is already known by planning only the branch it selects, as
  // though its nodes stood in the outer graph. Other conditions are passed on to
  // plan_if_at_run_time.
  Status plan_if(const Node& node) {
    if (node.inputs.size() != 1 || node.inputs[0] == kNoValue) return error(node.label() + ": expected one condition");
    for (const Graph* branch : {node.then_branch.get(), node.else_branch.get()}) {
      if (branch->outputs.size() != node.outputs.size()) {
        return error(node.label() + ": a branch has " + std::to_string(branch->outputs.size()) + " outputs, the node " +
                     std::to_string(node.outputs.size()));
      }
    }
    MURMURINE_ASSIGN_OR_RETURN(Slot * cond, lookup(node.inputs[0]));
    if (cond->info.count() != 1) return error(node.label() + ": the condition must have one element");
    if (!cond->constant) return plan_if_at_run_time(node, *cond);
    const Graph& branch = is_true(cond->constant->raw(), cond->info.dtype) ? *node.then_branch : *node.else_branch;
    MURMURINE_TRY(plan_graph(branch));
    for (std::size_t i = 0; i < node.outputs.size(); ++i) {
      if (node.outputs[i] == kNoValue) continue;
      MURMURINE_ASSIGN_OR_RETURN(Slot * result, lookup(branch.outputs[i]));
      // The outer value takes over the branch's constant or buffer, so no copy is needed at run
      // time.
      slots_[node.outputs[i]] = *result;
    }
    return {};
  }

  // A condition on the data: both branches are planned, a jump picks one at
  // run time and each copies its results into the If's outputs, which must
  // therefore have the same type and shape in both.
  Status plan_if_at_run_time(const Node& node, Slot& cond) {
    auto& steps = program_->steps_;
    // Kept as an index, since adding steps may move the vector's elements. With this jump at 5 and
    // a two-step then branch, steps 6 and 7 are the branch, 8 its copy and 9 the jump to the end.
    // The else branch starts at 10, which becomes the target of 5; with one step and its copy at
    // 11, the target of 9 is 12.
    const std::size_t branch_jump = steps.size();
    steps.push_back(jump_step(node, {buffer_of(cond)}, true, cond.info.dtype));
    std::vector<int> outputs(node.outputs.size(), -1);
    std::vector<std::optional<TensorInfo>> infos(node.outputs.size());
    std::size_t end_jump = 0;
    // The then branch must come first: it sets the types and buffers that the else branch is
    // compared with and writes to.
    for (const Graph* branch : {node.then_branch.get(), node.else_branch.get()}) {
      const bool then = branch == node.then_branch.get();
      if (!then) steps[branch_jump].target = steps.size();
      MURMURINE_TRY(plan_graph(*branch));
      Program::Step copy;
      copy.label = node.label();
      copy.op = "If";
      std::vector<std::size_t> sizes;
      for (std::size_t i = 0; i < node.outputs.size(); ++i) {
        if (node.outputs[i] == kNoValue) continue;
        MURMURINE_ASSIGN_OR_RETURN(Slot * result, lookup(branch->outputs[i]));
        if (then) {
          infos[i] = result->info;
          // Both copy steps write to this buffer, so later steps read the same place whichever
          // branch ran.
          outputs[i] = new_buffer(result->info.bytes());
        } else if (result->info != *infos[i]) {
          return error(node.label() + ": output " + std::to_string(i) + " is " + info_text(*infos[i]) +
                       " in one branch and " + info_text(result->info) + " in the other");
        }
        // A branch result may be a constant; buffer_of then gives it a buffer to copy from.
        copy.in.push_back(buffer_of(*result));
        copy.out.push_back(outputs[i]);
        sizes.push_back(result->info.bytes());
      }
      copy.kernel = std::make_unique<CopyKernel>(std::move(sizes));
      steps.push_back(std::move(copy));
      if (then) {
        end_jump = steps.size();
        steps.push_back(jump_step(node, {}, false, DType::Bool));
      }
    }
    steps[end_jump].target = steps.size();
    for (std::size_t i = 0; i < node.outputs.size(); ++i) {
      // The constant stays null even if both branches yield constants, because the choice is
      // unknown until the run. Nodes that use the value are therefore not folded on its account.
      if (node.outputs[i] != kNoValue) slots_[node.outputs[i]] = Slot{*infos[i], nullptr, outputs[i]};
    }
    return {};
  }

  // Leaves the kernel null, which is what marks a step as a jump. The caller fills in the target
  // once the position is known.
  static Program::Step jump_step(const Node& node, std::vector<int> in, bool conditional, DType condition) {
    Program::Step step;
    step.label = node.label();
    step.op = "If";
    step.in = std::move(in);
    step.conditional = conditional;
    step.condition = condition;
    return step;
  }

  // The node lists as many inputs and outputs as its operator allows, and
  // every required one.
  static Status check_arity(const Node& node, const Arity& arity) {
    const std::size_t inputs = node.inputs.size(), outputs = node.outputs.size();
    if (inputs < arity.min_in || inputs > arity.max_in) {
      return error(node.label() + ": expected " + std::to_string(arity.min_in) + " to " + std::to_string(arity.max_in) +
                   " inputs, got " + std::to_string(inputs));
    }
    // A variadic operator may leave no listed input empty; others may do so only past min_in. The
    // range check above keeps the index within the list.
    const std::size_t required = arity.variadic ? inputs : arity.min_in;
    for (std::size_t i = 0; i < required; ++i) {
      if (node.inputs[i] == kNoValue) return error(node.label() + ": input " + std::to_string(i) + " is required");
    }
    if (outputs < arity.min_out || outputs > arity.max_out) {
      return error(node.label() + ": expected " + std::to_string(arity.min_out) + " to " +
                   std::to_string(arity.max_out) + " outputs, got " + std::to_string(outputs));
    }
    if (node.outputs[0] == kNoValue) return error(node.label() + ": output 0 is required");
    return {};
  }

  // Plans one node in one of three ways: a view reuses its source's elements, a result known
  // already is computed on the spot, and anything else becomes a step with new output buffers.
  Status plan_node(const Node& node) {
    const OperatorDef* def = find_operator(node.op);
    if (def == nullptr) return error(node.label() + ": unsupported operator");
    MURMURINE_TRY(check_arity(node, def->arity));
    // Kernels see every input and output the operator defines: the ones the
    // node does not list are omitted, like the ones it leaves empty.
    const std::size_t in_count = def->arity.variadic ? node.inputs.size() : def->arity.max_in;
    const std::size_t out_count = def->arity.max_out;
    // Sized in advance because in holds pointers to these elements, which growth would invalidate.
    std::vector<ValueInfo> infos(in_count);
    std::vector<const ValueInfo*> in(in_count, nullptr);
    std::vector<Slot*> in_slots(in_count, nullptr);
    // Stays true for a node without inputs, so such a node is evaluated while planning.
    bool all_constant = true;
    for (std::size_t i = 0; i < node.inputs.size(); ++i) {
      if (node.inputs[i] == kNoValue) continue;
      MURMURINE_ASSIGN_OR_RETURN(in_slots[i], lookup(node.inputs[i]));
      infos[i] = ValueInfo{in_slots[i]->info, in_slots[i]->constant.get()};
      in[i] = &infos[i];
      all_constant = all_constant && in_slots[i]->constant;
    }
    MURMURINE_ASSIGN_OR_RETURN(Prepared prepared, def->prepare(node, in));
    // The loops below index both output lists with the same number, so their lengths must match.
    if (prepared.outputs.size() != node.outputs.size()) return error(node.label() + ": wrong number of outputs");
    for (std::size_t o = 0; o < node.outputs.size(); ++o) {
      if (node.outputs[o] != kNoValue && !prepared.outputs[o]) {
        return error(node.label() + ": output " + std::to_string(o) + " is not produced");
      }
      if (prepared.outputs[o]) MURMURINE_TRY(element_count(prepared.outputs[o]->shape));
    }

    if (prepared.view_of >= 0) {
      // Same elements, another shape.
      Slot* source = in_slots[static_cast<std::size_t>(prepared.view_of)];
      Slot result{*prepared.outputs[0], nullptr, -1};
      if (source->constant) {
        auto copy = std::make_shared<Tensor>(*prepared.outputs[0]);
        // A constant tensor carries its own shape, so the new shape needs a tensor of its own with
        // the elements copied.
        if (copy->bytes()) std::memcpy(copy->raw(), source->constant->raw(), copy->bytes());
        result.constant = std::move(copy);
      } else {
        // The view shares the source's buffer and adds no step; readers of either one count as
        // readers of that buffer.
        result.buffer = source->buffer;
      }
      slots_[node.outputs[0]] = std::move(result);
      return {};
    }

    // A shape_only operator is evaluated even when its inputs hold run-time data, since its result
    // does not depend on their elements.
    if (def->shape_only || all_constant) return evaluate_now(node, prepared, in_slots, out_count);

    Program::Step step;
    step.label = node.label();
    step.op = node.op;
    // Omitted inputs keep their place as -1, so a kernel finds each input at its fixed position.
    for (Slot* s : in_slots) step.in.push_back(s ? buffer_of(*s) : -1);
    for (std::size_t o = 0; o < out_count; ++o) {
      if (o >= node.outputs.size() || node.outputs[o] == kNoValue) {
        step.out.push_back(-1);
        continue;
      }
      const TensorInfo& info = *prepared.outputs[o];
      const int buffer = new_buffer(info.bytes());
      slots_[node.outputs[o]] = Slot{info, nullptr, buffer};
      step.out.push_back(buffer);
    }
    step.kernel = std::move(prepared.kernel);
    // Steps run one after another and share one scratch area, so the largest request is enough:
    // 100, 400 and 50 bytes need 400.
    program_->scratch_bytes_ = std::max(program_->scratch_bytes_, prepared.scratch_bytes);
    program_->steps_.push_back(std::move(step));
    return {};
  }

  // Computes the outputs of a node whose result is known while planning.
  Status evaluate_now(const Node& node, Prepared& prepared, const std::vector<Slot*>& in_slots, std::size_t out_count) {
    std::vector<const void*> in;
    // Null stands both for an omitted input and for one whose elements are not known yet, which a
    // shape_only node can have.
    for (Slot* s : in_slots) in.push_back(s && s->constant ? s->constant->raw() : nullptr);
    std::vector<std::shared_ptr<Tensor>> outputs;
    std::vector<void*> out(out_count, nullptr);
    for (std::size_t o = 0; o < node.outputs.size(); ++o) {
      // Omitted outputs that the node lists still get room.
      outputs.push_back(prepared.outputs[o] ? std::make_shared<Tensor>(*prepared.outputs[o]) : nullptr);
      out[o] = outputs.back() ? outputs.back()->raw() : nullptr;
    }
    AlignedBuffer scratch(prepared.scratch_bytes);
    Status status = prepared.kernel->run(in.data(), out.data(), scratch.data());
    if (!status) return error(node.label() + ": " + status.error());
    for (std::size_t o = 0; o < node.outputs.size(); ++o) {
      if (node.outputs[o] != kNoValue) slots_[node.outputs[o]] = Slot{outputs[o]->info(), outputs[o], -1};
    }
    return {};
  }

  // Counts the reads of each buffer by steps, jump conditions and program outputs. Views need no
  // special care, as they share their source's number.
  std::vector<int> use_counts() const {
    std::vector<int> uses(program_->buffers_.size(), 0);
    for (const auto& step : program_->steps_)
      for (int b : step.in)
        if (b >= 0) ++uses[b];
    for (int b : program_->output_buffers_) ++uses[b];
    return uses;
  }

  // A Relu whose input comes straight from a layer that can apply it as it
  // stores its result disappears into that layer.
  void fuse_relu() {
    auto& steps = program_->steps_;
    std::vector<bool> fused(steps.size(), false);
    for (std::size_t i = 1; i < steps.size(); ++i) {
      Program::Step& relu = steps[i];
      Program::Step& producer = steps[i - 1];
      // Only the step directly before is considered, and neither step may be a jump. The copy step
      // of an If can have no outputs, so emptiness is tested before out[0] is read.
      if (relu.op != "Relu" || !relu.kernel || !producer.kernel || producer.out.empty() ||
          producer.out[0] != relu.in[0]) {
        continue;
      }
      // The one read must be the Relu itself. Another reader, or a program output, needs the
      // values from before the Relu and would get changed ones. Counts are taken afresh because
      // earlier fusions redirect reads. The kernel is asked last, once nothing else can prevent
      // the fusion.
      if (use_counts()[relu.in[0]] != 1 || !producer.kernel->fuse_relu()) continue;
      const int from = relu.out[0], to = relu.in[0];
      // If the layer writes buffer 7 and the Relu turned 7 into 8, every reader of 8 now reads 7,
      // where the layer stores the finished result.
      for (auto& step : steps)
        for (int& b : step.in)
          if (b == from) b = to;
      for (int& b : program_->output_buffers_)
        if (b == from) b = to;
      // Only marked for now, so that positions and jump targets stay valid during the loop.
      fused[i] = true;
    }
    erase_steps(fused);
  }

  // Jumps only go forward, so every reader of a buffer comes after its
  // writer: one backward pass finds the steps whose results are never read.
  void drop_unused_steps() {
    auto& steps = program_->steps_;
    std::vector<bool> needed(program_->buffers_.size(), false);
    for (int b : program_->output_buffers_) needed[b] = true;
    std::vector<bool> unused(steps.size(), true);
    for (std::size_t i = steps.size(); i-- > 0;) {
      // Jumps have no kernel and are always kept, which also keeps the step that computes their
      // condition. A kernel step stays if any of its outputs is needed.
      unused[i] = steps[i].kernel != nullptr;
      for (int b : steps[i].out) unused[i] = unused[i] && !(b >= 0 && needed[b]);
      if (!unused[i])
        for (int b : steps[i].in)
          if (b >= 0) needed[b] = true;
    }
    erase_steps(unused);
  }

  // Removes the marked steps and moves jump targets to match. Erasing step 1 of 4 gives the index
  // 0, 1, 1, 2, 3: a jump to 2 now goes to 1, and one to the end, 4, goes to 3. A jump to an
  // erased step lands on the next one kept.
  void erase_steps(const std::vector<bool>& erase) {
    auto& steps = program_->steps_;
    std::vector<std::size_t> index(steps.size() + 1);  // new position of each step, and of the end
    std::size_t kept = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      index[i] = kept;
      if (!erase[i]) ++kept;
    }
    index[steps.size()] = kept;
    // Must happen before the erasure, while targets still refer to the old positions.
    for (auto& step : steps)
      if (!step.kernel) step.target = index[step.target];
    std::size_t i = 0;
    std::erase_if(steps, [&](const Program::Step&) { return erase[i++]; });
  }

  const Model& model_;
  // Empty until the value is computed or, for a model constant, first looked up.
  std::vector<std::optional<Slot>> slots_;  // by value id
  std::map<const Tensor*, int> constant_buffers_;
  std::shared_ptr<Program> program_;
};

Result<std::shared_ptr<const Program>> build_program(const Model& model, std::span<const TensorInfo> inputs) {
  return Planner(model).build(inputs);
}

// Gives each non-constant buffer its own range of one arena and resolves every buffer number to a
// pointer. The workspace keeps plain pointers to the program and its constants, so the program
// must outlive it.
Workspace Program::make_workspace() const {
  Workspace ws;
  ws.program_ = this;
  std::vector<std::size_t> offsets(buffers_.size(), 0);
  std::size_t total = 0;
  for (std::size_t b = 0; b < buffers_.size(); ++b) {
    if (buffers_[b].constant) continue;
    offsets[b] = total;
    // Every offset is a multiple of 64: buffers of 100 and 8 bytes start at 0 and 128, and the
    // total is 192.
    total += align64(buffers_[b].bytes);
  }
  ws.arena_ = AlignedBuffer(total);
  ws.scratch_ = AlignedBuffer(scratch_bytes_);
  std::vector<void*> pointers(buffers_.size());
  for (std::size_t b = 0; b < buffers_.size(); ++b) {
    // The cast only lets both kinds share one list. Planning never names a constant's buffer as an
    // input or step output, so nothing writes through it.
    pointers[b] = buffers_[b].constant ? const_cast<void*>(buffers_[b].constant->raw()) : ws.arena_.data() + offsets[b];
  }
  for (int b : input_buffers_) ws.inputs_.push_back(pointers[b]);
  for (const Step& step : steps_) {
    auto& in = ws.step_in_.emplace_back();
    for (int b : step.in) in.push_back(b >= 0 ? pointers[b] : nullptr);
    auto& out = ws.step_out_.emplace_back();
    for (int b : step.out) out.push_back(b >= 0 ? pointers[b] : nullptr);
  }
  for (int b : output_buffers_) ws.outputs_.push_back(pointers[b]);
  return ws;
}

// Copies the inputs into the workspace, then runs the steps until the position passes the end. The
// first kernel that fails stops the run, and its message is prefixed with the node's label.
Status Program::run(Workspace& ws, std::span<const void* const> inputs) const {
  // The pointers in a workspace are laid out for one program's steps and would not match
  // another's.
  if (ws.program_ != this) return error("the workspace belongs to another program");
  if (inputs.size() != input_buffers_.size()) return error("wrong number of inputs");
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::size_t bytes = buffers_[input_buffers_[i]].bytes;
    if (bytes) std::memcpy(ws.inputs_[i], inputs[i], bytes);
  }
  for (std::size_t s = 0; s < steps_.size();) {
    const Step& step = steps_[s];
    if (!step.kernel) {
      // A true condition falls through to the then branch; a false one, or an unconditional jump,
      // goes to the target. Targets lie ahead, so the loop ends.
      s = step.conditional && is_true(ws.step_in_[s][0], step.condition) ? s + 1 : step.target;
      continue;
    }
    Status status = step.kernel->run(ws.step_in_[s].data(), ws.step_out_[s].data(), ws.scratch_.data());
    if (!status) return error(step.label + ": " + status.error());
    ++s;
  }
  return {};
}

}  // namespace murmurine::vad::onnx
