#pragma once

#include <memory>
#include <vector>

#include "ui/frame/BaseDialog.h"

class ListView;
struct ZaixianVo;

// Online-time rewards: the configured rewards in a recycled list; while shown it posts
// "zaixiantime" once a second so the cells count down.
class ZaixianDialog : public BaseDialog {
 public:
  ListView* scrollView_zaixian = nullptr;
  std::vector<std::shared_ptr<ZaixianVo>> zaixianVoAry;
  float timeCount = 0;

 protected:
  void Awake() override;
  void initParam() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
};
