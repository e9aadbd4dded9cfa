CREATE OR REPLACE PACKAGE BODY pkg_orders AS
  CURSOR c_lines(p_id NUMBER) RETURN order_lines%ROWTYPE IS
    SELECT * FROM order_lines WHERE order_id = p_id FOR UPDATE NOWAIT;
  FUNCTION total(p_id IN orders.id%TYPE, p_rate NUMBER DEFAULT 1) RETURN NUMBER IS
    v NUMBER(12,2) := 0;
  BEGIN
    FOR r IN c_lines(p_id) LOOP
      v := v + NVL(r.qty, 0) * r.price * p_rate;
      EXIT WHEN v > 1e6;
    END LOOP;
    RETURN ROUND(v, 2);
  EXCEPTION
    WHEN e_busy OR NO_DATA_FOUND THEN RETURN NULL;
    WHEN OTHERS THEN RAISE_APPLICATION_ERROR(-20001, 'total: ' || SQLERRM);
  END total;
  PROCEDURE close_all(p_ids IN OUT NOCOPY t_ids) IS
  BEGIN
    FORALL i IN INDICES OF p_ids SAVE EXCEPTIONS
      UPDATE orders SET status = 'C', closed = SYSDATE WHERE id = p_ids(i)
      RETURNING id BULK COLLECT INTO p_ids;
    COMMIT;
  END;
END;
/
